/*
 * Builds the support mail request; body and attachments stay empty.
 */
#include "core/mail/SupportMail.h"

MailRequest supportMailRequest()
{
    MailRequest mail;
    mail.subject = QStringLiteral("Zovanta");
    mail.recipients = {kSupportMailAddress};
    mail.show = true;
    return mail;
}
