#pragma once

#include "gui/lang/MessageBoxes.h"
#include "gui/platform/Shell.h"
#include "gui/platform/SystemClipboard.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// While the quick-start pictures are taken, the windows meet these instead
// of the desktop: nothing opens, no box waits for a click, and the clipboard
// is the program's own. Each installs itself for its lifetime.

// Takes every message box's text and answers it as a user going on would.
class RecordedMessageBoxes : public MessageBoxPresenter
{
public:
    RecordedMessageBoxes() { m_previous = setMessageBoxPresenter(this); }
    ~RecordedMessageBoxes() override { setMessageBoxPresenter(m_previous); }

    int present(const MessageBoxRequest& request) override
    {
        texts.append(request.text);
        return request.kind == MessageKind::Confirmation ? kIdYes : kIdOk;
    }

    QStringList texts;

private:
    MessageBoxPresenter* m_previous = nullptr;
};

// Notes the addresses the windows ask to open.
class RecordedShell : public ShellOpener
{
public:
    RecordedShell() { setShellOpener(this); }
    ~RecordedShell() override { setShellOpener(nullptr); }

    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    bool openMail(const QUrl& mailto, const QStringList&) override { return open(mailto); }

    QList<QUrl> opened;
};

// A clipboard in memory, which the example's translator copies into.
class ExampleClipboard : public TextClipboard
{
public:
    ExampleClipboard() { setAppClipboard(this); }
    ~ExampleClipboard() override { setAppClipboard(nullptr); }

    bool setText(const QString& text) override
    {
        copy(text);
        return true;
    }
    QString text() const override { return m_text; }

    // Puts text on the clipboard, as another program copying would.
    void copy(const QString& text)
    {
        m_text = text;
        Q_EMIT ClipboardWatch::instance().changed();
    }

private:
    QString m_text;
};
