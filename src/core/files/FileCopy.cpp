#include "core/files/FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Gives the bytes of `path` the name `backupPath` as well, replacing what had
// that name. False when the file system cannot (another file system for the
// backup, no hard links, no right to make one); nothing has changed then.
bool linkBackup(const QString& path, const QString& backupPath)
{
    // A free name beside the backup for the new link, which then takes the backup's place at once.
    QTemporaryFile free(backupPath + QStringLiteral(".XXXXXX"));
    free.setAutoRemove(false);
    if (!free.open())
        return false;
    const QByteArray fresh = QFile::encodeName(free.fileName());
    free.close();
    ::unlink(fresh.constData());
    // A link names its target's bytes, which are what the replacement of `path` leaves behind.
    const QByteArray target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    if (::link(target.constData(), fresh.constData()) != 0)
        return false;
    const bool renamed = ::rename(fresh.constData(), QFile::encodeName(backupPath).constData()) == 0;
    // Still there when the rename failed, or when the backup already was these bytes.
    ::unlink(fresh.constData());
    return renamed;
}
#endif

} // namespace

bool copyFileWhole(const QString& from, const QString& to, FileFailure& failure)
{
    if (const FileFailure problem = replacedFileProblem(to); problem.failed()) {
        failure = problem;
        return false;
    }
    QFile source(from);
    QSaveFile copy(to);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        failure = readFailure(from, source.errorString());
        return false;
    }
    // Unbuffered, so that a short write (a full disk) shows in the count that write() returns.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        failure = writeFailure(to, copy.errorString());
        return false;
    }
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 count = source.read(block.data(), block.size());
        if (count == 0)
            break;
        if (count < 0) {
            failure = readFailure(from, source.errorString());
            return false;
        }
        const qint64 written = copy.write(block.constData(), count);
        if (written != count) {
            failure = writeFailure(to, copy.errorString(), FileKind::File, written >= 0);
            return false;
        }
    }
    if (!copy.commit()) {
        failure = writeFailure(to, copy.errorString());
        return false;
    }
    return true;
}

bool keepBackup(const QString& path, const QString& backupPath, FileFailure& failure)
{
    if (const FileFailure problem = replacedFileProblem(backupPath); problem.failed()) {
        failure = problem;
        return false;
    }
#ifdef Q_OS_UNIX
    if (linkBackup(path, backupPath))
        return true;
#endif
    return copyFileWhole(path, backupPath, failure);
}
