/*
 * Turns a mail request into the Simple MAPI record: body lines each end in CR LF, every recipient
 * becomes a main recipient, and every attachment is unplaced and named by its last path component.
 */
#include "core/mail/MapiMessageRecord.h"

#include "core/mail/MailRecipient.h"

MapiMessageRecord buildMapiMessage(const MailRequest& mail)
{
    MapiMessageRecord message;
    message.subject = mail.subject;
    for (const QString& line : mail.body)
        message.noteText += line + QStringLiteral("\r\n");
    for (const QString& entry : mail.recipients) {
        const MailRecipient recipient = parseRecipient(entry);
        message.recipients.append({kMapiTo, recipient.name, recipient.address});
    }
    for (const QString& path : mail.attachments)
        message.files.append({kMapiNoPosition, path, lastPathComponent(path)});
    return message;
}

QString lastPathComponent(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so a bare name comes back whole; for
    // "C:\a/b.txt" the later "/" wins and "b.txt" results.
    const qsizetype separator = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(separator + 1);
}
