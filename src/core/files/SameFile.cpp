#include "core/files/SameFile.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

constexpr Qt::CaseSensitivity kPathCase =
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// Both files exist: ask the system whether they are one.
bool sameExistingFile(const QFileInfo& a, const QFileInfo& b)
{
#ifdef Q_OS_UNIX
    // The device and inode say it whatever the spelling, the links or the
    // case rules of the file system.
    struct stat statA {};
    struct stat statB {};
    if (stat(QFile::encodeName(a.filePath()).constData(), &statA) == 0
        && stat(QFile::encodeName(b.filePath()).constData(), &statB) == 0)
        return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
#endif
    return a.canonicalFilePath().compare(b.canonicalFilePath(), kPathCase) == 0;
}

} // namespace

bool namesSameFile(const QString& a, const QString& b)
{
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    if (infoA.exists() && infoB.exists())
        return sameExistingFile(infoA, infoB);
    return QDir::cleanPath(infoA.absoluteFilePath())
               .compare(QDir::cleanPath(infoB.absoluteFilePath()), kPathCase)
           == 0;
}
