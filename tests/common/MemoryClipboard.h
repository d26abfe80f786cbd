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
        return true;
    }
    QString text() const override { return content; }

    QString content;
    bool failWrites = false;
};
