#include "core/files/AtomicFile.h"

#include "core/files/FileFailure.h"

#include <QSaveFile>

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in the count that
    // write() returns: a buffered short write would be committed as if whole.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = writeFailureText(path, writeFailureReason(path, file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        *error = writeFailureText(path, writeFailureReason(path, file.errorString(), true));
        return false;
    }
    if (!file.commit()) {
        *error = writeFailureText(path, writeFailureReason(path, file.errorString()));
        return false;
    }
    return true;
}
