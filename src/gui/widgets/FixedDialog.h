#pragma once

#include <Qt>

// The frame of a dialog whose size is fixed: a title with the system menu and
// the close button, and nothing to minimise or maximise, so that the window
// manager leaves those buttons out.
inline Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}
