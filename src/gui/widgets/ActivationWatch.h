#pragma once

#include <functional>

class QWidget;

// Runs `activated` each time the window becomes the active window, and once
// after it is first shown: without a window manager a shown window may never
// become active, and its first-activation work must still be done.
void watchActivation(QWidget* window, std::function<void()> activated);
