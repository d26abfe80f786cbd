/*
 * Parses the mail's mailto address strictly and has the shell open it with the attachments.
 */
#include "gui/mail/DesktopMail.h"

#include "core/mail/MailtoAddress.h"
#include "gui/platform/Shell.h"

#include <QUrl>

bool sendDesktopMail(const MailRequest& mail)
{
    return shellOpenMail(QUrl(mailtoAddress(mail), QUrl::StrictMode), mail.attachments);
}
