#include "gui/platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

class DesktopOpener : public ShellOpener
{
public:
    bool open(const QUrl& url) override
    {
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
            return false;
        return QDesktopServices::openUrl(url);
    }
};

ShellOpener* g_opener = nullptr;

} // namespace

void setShellOpener(ShellOpener* opener)
{
    g_opener = opener;
}

bool shellOpen(const QUrl& url)
{
    static DesktopOpener desktop;
    return (g_opener ? *g_opener : static_cast<ShellOpener&>(desktop)).open(url);
}
