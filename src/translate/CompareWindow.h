#pragma once

class QWidget;
class TfMainZOV;

// Opens the compare window over `parent` for the main window's current job
// (rcTrans.sLangFileSrc beside rcTrans.sLangFileDest), shows it modally and
// destroys it once it has closed.
void runCompareWindow(TfMainZOV& main, QWidget* parent);
