#pragma once

#include "core/files/FileFailure.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class QFileDevice;

// Replaces a file's content as a whole: the bytes go to a temporary file
// beside it, which takes the file's place only once every byte is written.
// On failure the previous file stays as it was and `failure` says why.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, FileFailure* failure,
                         FileKind kind = FileKind::File);

// A file written piece by piece that replaces another only once its bytes
// are on the disk waits at the end for all of them. Told of each piece, this
// has a thread of its own put the bytes written so far on the disk every
// `kStep` bytes while the rest is still being made, so that the last wait
// covers only the tail. Where the system cannot, nothing happens; a disk
// that fails on the way makes finish() false, as the final sync would have.
class DiskWriteback
{
public:
    static constexpr qint64 kStep = qint64(8) << 20;

    DiskWriteback() = default;
    ~DiskWriteback(); // waits for a sync under way
    DiskWriteback(const DiskWriteback&) = delete;
    DiskWriteback& operator=(const DiskWriteback&) = delete;

    void written(QFileDevice& file, qint64 bytes);
    // Waits for a sync under way; false with the reason when one failed, for
    // the error is told only once, to that sync, and not again to the final one.
    bool finish(QString* error);

private:
    void syncWhenAsked(int handle);

    qint64 m_written = 0;   // bytes written to the file so far
    qint64 m_requested = 0; // bytes written when a sync was last asked for
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_syncWanted = false;
    bool m_stopping = false;
    int m_failure = 0; // the errno of a failed sync
    std::thread m_thread;
};
