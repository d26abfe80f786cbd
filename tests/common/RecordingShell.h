#pragma once

#include "gui/platform/Shell.h"

#include <QList>

// Records what the program asks the desktop to open; opens nothing. A mail
// is recorded by its mailto: address among the opened ones, with its
// attachments. Installs itself for its lifetime.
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

    bool openMail(const QUrl& mailto, const QStringList& files) override
    {
        attachments.append(files);
        return open(mailto);
    }

    QList<QUrl> opened;
    QList<QStringList> attachments;

private:
    bool m_succeed;
};
