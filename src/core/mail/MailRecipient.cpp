#include "core/mail/MailRecipient.h"

MailRecipient parseRecipient(const QString& entry)
{
    const qsizetype separator = entry.indexOf(u'=');
    if (separator < 0)
        return {entry, entry};
    const QString name = entry.mid(separator + 1);
    if (name.trimmed().isEmpty())
        return {entry, entry};
    return {name, entry.left(separator)};
}
