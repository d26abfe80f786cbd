#include "core/update/PackageFileName.h"

#include <QUrl>

namespace {

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == u'.' || name == QStringLiteral(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace

QString packageFileName(const QString& address)
{
    // The component is cut from the path as sent, so that an encoded "/"
    // (%2F) stays inside it and is refused once decoded.
    const QString encodedPath = QUrl(address.trimmed()).path(QUrl::FullyEncoded);
    const QString lastComponent = encodedPath.mid(encodedPath.lastIndexOf(u'/') + 1);
    const QString name = QUrl::fromPercentEncoding(lastComponent.toUtf8());
    return isPlainFileName(name) ? name : QString();
}
