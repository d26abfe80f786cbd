#include "core/files/AtomicFile.h"

#include "core/files/FileFailure.h"

#include <QSaveFile>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error, FileKind kind)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in the count that
    // write() returns: a buffered short write would be committed as if whole.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = writeFailureText(path, writeFailureReason(path, file.errorString()), kind);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        *error = writeFailureText(path, writeFailureReason(path, file.errorString(), true), kind);
        return false;
    }
    if (!file.commit()) {
        *error = writeFailureText(path, writeFailureReason(path, file.errorString()), kind);
        return false;
    }
    return true;
}

void DiskWriteback::written(QFileDevice& file, qint64 bytes)
{
    m_written += bytes;
    if (m_written - m_started < kStep)
        return;
#ifdef Q_OS_LINUX
    // Starts the writing without waiting for it; an error here would show
    // again in the final sync, which is where it is reported.
    ::sync_file_range(file.handle(), m_started, m_written - m_started, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(file);
#endif
    m_started = m_written;
}
