#pragma once

#include "core/settings/WindowBounds.h"

#include <functional>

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

// Restores the bounds `readBounds` gives when the window is first shown,
// before it appears: a window placed only after it has appeared may be
// placed by the window manager first, and move twice.
void restoreWindowBoundsWhenShown(QWidget* window, std::function<WindowBounds()> readBounds,
                                  bool withSize = true);
