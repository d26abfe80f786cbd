#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Files that are there but are not regular files, of the kinds a test table
// names, for tests that such a file is neither read nor replaced. Unix only.
#ifdef Q_OS_UNIX

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

// The kinds, for the rows of a table.
inline QStringList specialFileKinds()
{
    return {QStringLiteral("pipe"), QStringLiteral("character device"), QStringLiteral("link to a device"),
            QStringLiteral("socket")};
}

// Puts a file of `kind` at `path`: "pipe" (a FIFO), "character device" (a
// null device node of its own, which only the superuser can make),
// "link to a device" (a symbolic link to a null device) or "socket". Empty
// when it is made, else why not, for QSKIP.
inline QString makeSpecialFile(const QString& path, const QString& kind)
{
    const QByteArray name = QFile::encodeName(path);
    const bool superuser = ::geteuid() == 0;
    if (kind == QLatin1String("pipe"))
        return ::mkfifo(name.constData(), 0600) == 0 ? QString() : QStringLiteral("mkfifo failed");
    if (kind == QLatin1String("character device")) {
        if (!superuser)
            return QStringLiteral("making a device node needs the superuser");
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? QString()
                                                                             : QStringLiteral("mknod failed");
    }
    if (kind == QLatin1String("link to a device")) {
        // The superuser links to a device node of the test's own, so that a
        // fault in the code under test could never replace the system's /dev/null.
        QString target = QStringLiteral("/dev/null");
        if (superuser) {
            target = path + QStringLiteral(".device");
            if (const QString why = makeSpecialFile(target, QStringLiteral("character device")); !why.isEmpty())
                return why;
        }
        return QFile::link(target, path) ? QString() : QStringLiteral("symlink failed");
    }
    if (kind == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof(address.sun_path)))
            return QStringLiteral("the path is too long for a socket");
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        ::close(socket); // the socket file stays
        return bound ? QString() : QStringLiteral("bind failed");
    }
    return QStringLiteral("unknown kind ") + kind;
}

// Whether the file is still there and still not a regular file.
inline bool isStillSpecial(const QString& path)
{
    const QFileInfo info(path);
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

#endif
