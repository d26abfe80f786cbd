#pragma once

#include "core/files/FileFailure.h"

#include <QByteArray>
#include <QString>

class QFileDevice;

// Replaces a file's content as a whole: the bytes go to a temporary file
// beside it, which takes the file's place only once every byte is written.
// On failure the previous file stays as it was and `error` says why.
// `kind` words the message.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         FileKind kind = FileKind::File);

// A file written piece by piece that replaces another only once its bytes
// are on the disk waits at the end for all of them. Told of each piece, this
// starts the disk on the bytes written so far every `kStep` bytes, while the
// rest is still being made, so that the last wait covers only the tail.
// It only hastens the disk: where the system cannot, nothing happens, and a
// failing disk shows in the final sync as before.
class DiskWriteback
{
public:
    static constexpr qint64 kStep = qint64(8) << 20;

    void written(QFileDevice& file, qint64 bytes);

private:
    qint64 m_written = 0; // bytes written to the file so far
    qint64 m_started = 0; // bytes the disk was started on
};
