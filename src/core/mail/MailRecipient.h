#pragma once

#include <QString>

struct MailRecipient
{
    QString name;
    QString address;
};

// A recipient entry "address=Display Name" gives the name after the first
// "=" and the address before it. An entry without "=", or with a blank name
// after it, is taken whole for both, "=" included.
MailRecipient parseRecipient(const QString& entry);
