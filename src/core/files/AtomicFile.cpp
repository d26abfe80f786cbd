#include "core/files/AtomicFile.h"

#include "core/files/FileFailure.h"

#include <QSaveFile>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <unistd.h>
#endif

bool writeFileAtomically(const QString& path, const QByteArray& bytes, FileFailure* failure, FileKind kind)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in the count that
    // write() returns: a buffered short write would be committed as if whole.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *failure = writeFailure(path, file.errorString(), kind);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        *failure = writeFailure(path, file.errorString(), kind, true);
        return false;
    }
    if (!file.commit()) {
        *failure = writeFailure(path, file.errorString(), kind);
        return false;
    }
    return true;
}

DiskWriteback::~DiskWriteback()
{
    finish(nullptr);
}

void DiskWriteback::written(QFileDevice& file, qint64 bytes)
{
    m_written += bytes;
    if (m_written - m_requested < kStep)
        return;
    m_requested = m_written;
#ifdef Q_OS_LINUX
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_syncWanted = true;
    }
    if (!m_thread.joinable())
        m_thread = std::thread([this, handle = file.handle()] { syncWhenAsked(handle); });
    m_wake.notify_one();
#else
    Q_UNUSED(file);
#endif
}

bool DiskWriteback::finish(QString* error)
{
    if (m_thread.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    if (m_failure != 0 && error)
        *error = qt_error_string(m_failure);
    return m_failure == 0;
}

// One sync at a time; asks that come while it runs are served by the next.
void DiskWriteback::syncWhenAsked(int handle)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_syncWanted || m_stopping; });
        if (m_stopping)
            return; // the final sync covers what is left
        m_syncWanted = false;
        lock.unlock();
#ifdef Q_OS_LINUX
        const int failure = ::fdatasync(handle) == 0 ? 0 : errno;
#else
        const int failure = 0;
#endif
        lock.lock();
        if (failure != 0 && m_failure == 0)
            m_failure = failure;
    }
}
