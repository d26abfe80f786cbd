#pragma once

#include "common/Contrast.h"

#include <QColor>
#include <QImage>
#include <QWidget>

// How many pixels of `widget` the keyboard focus turns into a colour that
// stands out from `background` at 3:1 or more. A focus frame round the
// widget (or round its text) makes many of them; a faint one or none, few.
// The widget's window must be the active one.
inline int focusFramePixels(QWidget* widget, const QColor& background)
{
    widget->clearFocus();
    const QImage without = widget->grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    const QImage with = widget->grab().toImage();
    int standingOut = 0;
    for (int y = 0; y < with.height() && y < without.height(); ++y) {
        for (int x = 0; x < with.width() && x < without.width(); ++x) {
            const QColor now = with.pixelColor(x, y);
            if (now != without.pixelColor(x, y) && contrast(now, background) >= 3.0)
                ++standingOut;
        }
    }
    return standingOut;
}

// A frame at least as long as the widget's width and height together.
inline bool showsFocusFrame(QWidget* widget, const QColor& background, int frameLength = -1)
{
    const int least = frameLength >= 0 ? frameLength : widget->width() + widget->height();
    return focusFramePixels(widget, background) >= least;
}
