#pragma once

#include "core/mail/MailRequest.h"

#include <QList>
#include <QString>

// What the Simple MAPI route hands to the system's mail client, before it is
// converted to the client's own structures.

constexpr quint32 kMapiTo = 1;                    // recipient class: main recipient
constexpr quint32 kMapiNoPosition = 0xFFFFFFFF;   // an attachment not placed in the text

struct MapiRecipientRecord
{
    quint32 recipClass = kMapiTo;
    QString name;
    QString address;
};

struct MapiFileRecord
{
    quint32 position = kMapiNoPosition;
    QString pathName;
    QString fileName; // the last component of the path
};

struct MapiMessageRecord
{
    QString subject;
    QString noteText; // the body lines, each followed by CR LF
    QList<MapiRecipientRecord> recipients;
    QList<MapiFileRecord> files;
};

MapiMessageRecord buildMapiMessage(const MailRequest& mail);

// The last component of a path written with "/" or "\" (or both).
QString lastPathComponent(const QString& path);
