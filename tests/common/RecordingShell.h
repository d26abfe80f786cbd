#pragma once

#include "gui/platform/Shell.h"

#include <QList>

// Records what the program asks the desktop to open; opens nothing.
// Installs itself for its lifetime.
class RecordingShell : public ShellOpener
{
public:
    explicit RecordingShell(bool succeed = true) : m_succeed(succeed) { setShellOpener(this); }
    ~RecordingShell() override { setShellOpener(nullptr); }

    bool open(const QUrl& url) override
    {
        opened.append(url);
        return m_succeed;
    }

    QList<QUrl> opened;

private:
    bool m_succeed;
};
