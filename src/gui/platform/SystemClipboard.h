#pragma once

#include "core/text/TextClipboard.h"

#include <QObject>

// The program's clipboard: the system clipboard unless a test has put another in its place.
TextClipboard& appClipboard();
void setAppClipboard(TextClipboard* clipboard); // nullptr restores the system clipboard

// Tells its listeners when the program's clipboard changed: another program
// (or this one) put text into it. A clipboard put in the system's place
// reports its changes through `changed` itself.
class ClipboardWatch : public QObject
{
    Q_OBJECT

public:
    static ClipboardWatch& instance();

Q_SIGNALS:
    void changed();

private:
    ClipboardWatch();
};
