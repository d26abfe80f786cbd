#pragma once

#include "gui/platform/SystemClipboard.h"

// A clipboard in memory, installed as the program's clipboard for its lifetime.
class MemoryClipboard : public TextClipboard
{
public:
    MemoryClipboard() { setAppClipboard(this); }
    ~MemoryClipboard() override { setAppClipboard(nullptr); }

    bool setText(const QString& text) override
    {
        if (failWrites)
            return false;
        content = text;
        Q_EMIT ClipboardWatch::instance().changed();
        return true;
    }
    QString text() const override { return content; }

    // Another program copies text into the clipboard.
    void copyFromElsewhere(const QString& text)
    {
        content = text;
        Q_EMIT ClipboardWatch::instance().changed();
    }

    QString content;
    bool failWrites = false;
};
