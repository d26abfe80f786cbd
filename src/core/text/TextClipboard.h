#pragma once

#include <QString>

// The text clipboard as the extraction and the merge see it. The program uses
// the system clipboard; the command-line tool and the tests use files or memory.
class TextClipboard
{
public:
    virtual ~TextClipboard() = default;
    virtual bool setText(const QString& text) = 0;
    virtual QString text() const = 0;
};
