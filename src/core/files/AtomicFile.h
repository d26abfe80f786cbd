#pragma once

#include "core/files/FileFailure.h"

#include <QByteArray>
#include <QString>

// Replaces a file's content as a whole: the bytes go to a temporary file
// beside it, which takes the file's place only once every byte is written.
// On failure the previous file stays as it was and `failure` says why. A file
// that is there but is not a regular file (a device, a pipe) is not replaced.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, FileFailure* failure,
                         FileKind kind = FileKind::File);
