/*
 * Gives the program one text clipboard and a watch on the system clipboard's changes. appClipboard
 * chooses at each call, so a clipboard set with setAppClipboard takes effect at once, and nullptr
 * brings back the system clipboard. ClipboardWatch is one instance made on first use, and it
 * connects only if a system clipboard exists at that moment.
 */
#include "gui/platform/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class SystemClipboard : public TextClipboard
{
public:
    bool setText(const QString& text) override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // A missing system clipboard gives false, so callers can tell that the text was not put
        // there.
        if (!clipboard)
            return false;
        clipboard->setText(text);
        return true;
    }

    QString text() const override
    {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->text() : QString();
    }
};

TextClipboard* g_clipboard = nullptr;

} // namespace

TextClipboard& appClipboard()
{
    static SystemClipboard system;
    return g_clipboard ? *g_clipboard : static_cast<TextClipboard&>(system);
}

void setAppClipboard(TextClipboard* clipboard)
{
    g_clipboard = clipboard;
}

ClipboardWatch& ClipboardWatch::instance()
{
    static ClipboardWatch watch;
    return watch;
}

ClipboardWatch::ClipboardWatch()
{
    // Only the system clipboard's own changes are passed on; a clipboard put
    // in its place reports its own.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, [this] {
            // Checked when the signal arrives, not when connecting, so a replacement clipboard set
            // later silences the system clipboard's changes.
            if (!g_clipboard)
                Q_EMIT changed();
        });
    }
}
