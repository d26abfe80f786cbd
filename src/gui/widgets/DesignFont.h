#pragma once

#include <QFont>

// The font the windows are designed in: Verdana at a pixel size, or what the
// platform puts in its place where Verdana is not installed.
inline QFont designFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
