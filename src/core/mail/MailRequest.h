#pragma once

#include <QString>
#include <QStringList>

// A mail handed to the user's mail program. Every route takes the same
// request; what a route cannot carry (a mailto: address has no room for
// attachments) it leaves out.
struct MailRequest
{
    QString subject;
    // "address" or "address=Display Name", in order; all are main recipients.
    QStringList recipients;
    // The lines of the text, each followed by a line break; none: an empty text.
    QStringList body;
    // Paths of files to attach.
    QStringList attachments;
    // True: open the mail for the user to edit and send; false: send it at once.
    bool show = true;
};
