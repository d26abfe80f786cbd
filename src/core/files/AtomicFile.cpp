#include "core/files/AtomicFile.h"

#include <QSaveFile>

namespace {

QString fileError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason);
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in the count that
    // write() returns: a buffered short write would be committed as if whole.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = fileError(path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        *error = fileError(path, QStringLiteral("The file could not be written whole."));
        return false;
    }
    if (!file.commit()) {
        *error = fileError(path, file.errorString());
        return false;
    }
    return true;
}
