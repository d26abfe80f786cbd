#include "gui/platform/Shell.h"

#include "core/lang/MessageText.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/platform/SystemClipboard.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

#ifndef Q_OS_WIN
// xdg-open and xdg-email return as soon as the desktop has taken the address.
// Without a desktop environment they run the program themselves and return
// only when it ends, so a start still running after this wait counts as done.
constexpr int kDesktopProgramWaitMs = 3000;

// Runs one of the desktop's programs and learns from its exit status whether
// it worked. The wait keeps painting the windows but takes no input.
bool runDesktopProgram(const QString& name, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return false;
    // Owned by the application, so a program started through it keeps running after this call.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto exitedWell = std::make_shared<std::optional<bool>>();
    QObject::connect(process, &QProcess::finished, process, [process, exitedWell](int code, QProcess::ExitStatus status) {
        *exitedWell = status == QProcess::NormalExit && code == 0;
        process->deleteLater();
    });
    process->start(program, arguments);
    if (!process->waitForStarted()) {
        process->deleteLater();
        return false;
    }
    QEventLoop wait;
    QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(kDesktopProgramWaitMs, &wait, &QEventLoop::quit);
    if (!exitedWell->has_value())
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    return exitedWell->value_or(true);
}

// xdg-email's arguments: the mailto: address, which can never be taken for
// an option, and each attachment as an absolute path.
QStringList xdgEmailArguments(const QUrl& mailto, const QStringList& attachments)
{
    QStringList arguments{QStringLiteral("--utf8"), mailto.toString(QUrl::FullyEncoded)};
    for (const QString& path : attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    return arguments;
}
#endif

class DesktopOpener : public ShellOpener
{
public:
    bool open(const QUrl& url) override
    {
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
            return false;
#ifdef Q_OS_WIN
        return QDesktopServices::openUrl(url);
#else
        // The desktop services start xdg-open and do not learn whether it found a program.
        return runDesktopProgram(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
#endif
    }

    bool openMail(const QUrl& mailto, const QStringList& attachments) override
    {
#ifndef Q_OS_WIN
        // xdg-email knows the desktop's choice of mail program and can attach files.
        if (!QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
            return runDesktopProgram(QStringLiteral("xdg-email"), xdgEmailArguments(mailto, attachments));
#else
        Q_UNUSED(attachments)
#endif
        return open(mailto);
    }
};

ShellOpener* g_opener = nullptr;

ShellOpener& opener()
{
    static DesktopOpener desktop;
    return g_opener ? *g_opener : desktop;
}

} // namespace

void setShellOpener(ShellOpener* replacement)
{
    g_opener = replacement;
}

bool shellOpen(const QUrl& url)
{
    return opener().open(url);
}

bool shellOpenMail(const QUrl& mailto, const QStringList& attachments)
{
    return opener().openMail(mailto, attachments);
}

QString shownAddress(const QUrl& url)
{
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString();
}

QString openFailedText(const QUrl& url, AddressOnClipboard clipboard, const QString& languageFile)
{
    const auto message = [&languageFile](const char* key) { return messageText(QLatin1String(key), languageFile); };
    // The address stands on a line of its own, so that it can be read and typed even in a long text.
    QString text = message("MsgErrorGeneral") + QStringLiteral("\n\n") + shownAddress(url);
    if (clipboard == AddressOnClipboard::Copied)
        text += QStringLiteral("\n\n") + message("MsgOpenFailedCopied");
    else if (clipboard == AddressOnClipboard::TextsKept)
        text += QStringLiteral("\n\n") + message("MsgOpenFailedTextsKept");
    return text;
}

bool shellOpenOrReport(const QUrl& url, const QString& languageFile)
{
    if (shellOpen(url))
        return true;
    const bool copied = appClipboard().setText(shownAddress(url));
    ShowErrorMsg(openFailedText(url, copied ? AddressOnClipboard::Copied : AddressOnClipboard::NotCopied, languageFile));
    return false;
}
