#include "translate/CompareWindow.h"

#include "app/MainWindow.h"

void runCompareWindow(TfMainZOV& main, QWidget* parent)
{
    // The window itself follows; until then the wizard's finish shows nothing.
    (void)main;
    (void)parent;
}
