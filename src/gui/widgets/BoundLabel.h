#pragma once

class QLabel;
class QWidget;

// The small caption label that an input control carries beside itself (edits,
// combo boxes, spin edits, memos, list views). The localisation reaches the
// label through its control, so the language files address only the control.
void setBoundLabel(QWidget* control, QLabel* label);
QLabel* boundLabel(const QWidget* control); // nullptr when the control has none
