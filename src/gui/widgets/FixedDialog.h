#pragma once

#include <Qt>

// The frame of a dialog whose size is fixed: a title with the system menu and
// the close button, and nothing to minimise or maximise, so that the window
// manager leaves those buttons out. Together with a fixed size (minimum equal
// to maximum) this is all a program can say: openbox, for one, still keeps
// minimise on every dialog and shows maximise, without effect, beside it.
inline Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}
