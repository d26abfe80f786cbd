#include "core/mail/MailtoAddress.h"

#include "core/mail/MailRecipient.h"

#include <QUrl>

namespace {

// Besides letters, digits and "-._~", an address keeps "@" and "+" as they
// are (both common in addresses and allowed there); everything else,
// "," and "%" in particular, is encoded.
QString encodedAddress(const QString& address)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(address, QByteArrayLiteral("@+")));
}

QString encodedFieldValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString mailtoAddress(const MailRequest& mail)
{
    QStringList addresses;
    for (const QString& entry : mail.recipients)
        addresses.append(encodedAddress(parseRecipient(entry).address));

    QStringList fields;
    if (!mail.subject.isEmpty())
        fields.append(QStringLiteral("subject=") + encodedFieldValue(mail.subject));
    if (!mail.body.isEmpty())
        fields.append(QStringLiteral("body=") + encodedFieldValue(mail.body.join(QStringLiteral("\r\n"))));

    QString address = QStringLiteral("mailto:") + addresses.join(u',');
    if (!fields.isEmpty())
        address += u'?' + fields.join(u'&');
    return address;
}
