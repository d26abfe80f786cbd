#pragma once

#include <QString>

class IniFile;

// A window's place as the settings file keeps it: the outer frame's left,
// top, width and height in screen pixels, and whether it was maximised.
struct WindowBounds
{
    bool maximized = false;
    int left = 50;
    int top = 50;
    int width = 0;
    int height = 0;

    bool operator==(const WindowBounds& other) const
    {
        return maximized == other.maximized && left == other.left && top == other.top
               && width == other.width && height == other.height;
    }
};

// Reads WindowMax, WindowLeft, WindowTop, WindowWidth and WindowHeight of a
// section; missing entries take the defaults' values. A maximised window's
// other entries are still read, so they are there when it is restored.
WindowBounds readWindowBounds(const IniFile& settings, const QString& section, const WindowBounds& defaults);

// Writes the bounds. With `withMaximized`, WindowMax is written too and the
// other entries only when the window is not maximised, so a maximised window
// keeps its last normal place. Sections without WindowMax pass false.
void writeWindowBounds(IniFile& settings, const QString& section, const WindowBounds& bounds,
                       bool withMaximized);
