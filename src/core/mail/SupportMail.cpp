#include "core/mail/SupportMail.h"

const QString kSupportMailAddress = QStringLiteral("support@zovanta.example");

MailRequest supportMailRequest()
{
    MailRequest mail;
    mail.subject = QStringLiteral("Zovanta");
    mail.recipients = {kSupportMailAddress};
    mail.show = true;
    return mail;
}
