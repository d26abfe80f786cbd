#include "core/files/AtomicFile.h"

#include "core/files/FileFailure.h"

#include <QSaveFile>

bool writeFileAtomically(const QString& path, const QByteArray& bytes, FileFailure* failure, FileKind kind)
{
    if (const FileFailure problem = replacedFileProblem(path, kind); problem.failed()) {
        *failure = problem;
        return false;
    }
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
