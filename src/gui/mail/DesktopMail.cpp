#include "gui/mail/DesktopMail.h"

#include "core/mail/MailtoAddress.h"
#include "gui/platform/Shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// xdg-email returns as soon as the desktop has taken the mail. Without a
// desktop environment it runs the mail program itself and returns only when
// that ends; a start still running after this wait counts as done.
constexpr int kXdgEmailWaitMs = 3000;

bool runXdgEmail(const QString& program, const QStringList& arguments)
{
    // Owned by the application, so a mail program started through it keeps running after this call.
    auto* process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted()) {
        process->deleteLater();
        return false;
    }
    if (!process->waitForFinished(kXdgEmailWaitMs))
        return true;
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

} // namespace

QStringList xdgEmailArguments(const MailRequest& mail)
{
    QStringList arguments{QStringLiteral("--utf8"), mailtoAddress(mail)};
    for (const QString& path : mail.attachments)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    return arguments;
}

bool sendDesktopMail(const MailRequest& mail)
{
    return sendDesktopMail(mail, QStandardPaths::findExecutable(QStringLiteral("xdg-email")));
}

bool sendDesktopMail(const MailRequest& mail, const QString& xdgEmail)
{
    if (!xdgEmail.isEmpty())
        return runXdgEmail(xdgEmail, xdgEmailArguments(mail));
    return shellOpen(QUrl(mailtoAddress(mail), QUrl::StrictMode));
}
