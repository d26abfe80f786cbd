#pragma once

#include "core/settings/WindowBounds.h"

class QWidget;

// The window's outer frame bounds (as the settings file keeps them) and
// whether it is maximised.
WindowBounds windowBounds(const QWidget* window);

// Puts a window where `bounds` say, so that it reopens exactly where it was
// closed: the frame's top-left corner at left/top, and (with `withSize`) the
// frame `width` by `height`, or maximised. The window manager adds the frame
// only when a window is first shown; until then the frame of another shown
// window of the program stands in, and the window is set right once more at
// its first paint.
void restoreWindowBounds(QWidget* window, const WindowBounds& bounds, bool withSize = true);
