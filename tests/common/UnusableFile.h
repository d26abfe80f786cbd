#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// Puts a file at `path` that is there but gives nothing, of a kind a test
// table names: "folder" (a folder in its place), "unreadable" (a file that
// nobody may read) or "empty". False when it cannot be made.
inline bool makeUnusableFile(const QString& path, const QString& kind)
{
    QFile::remove(path);
    QDir().rmdir(path);
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (kind != QLatin1String("unreadable"))
        return true;
    file.write("[MESSAGES]\r\nMsgLiz=Lizenz\r\n");
    return file.setPermissions(QFileDevice::Permissions());
}

// The superuser reads a file whatever its permissions say.
#define SKIP_IF_STILL_READABLE(path, kind)                                                       \
    do {                                                                                         \
        if ((kind) == QLatin1String("unreadable") && QFile(path).open(QIODevice::ReadOnly))      \
            QSKIP("running as the superuser, who reads any file whatever its permissions say"); \
    } while (false)
