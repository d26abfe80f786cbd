#include "core/files/FileFailure.h"

#include "core/lang/MessageText.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString reason(const char* key)
{
    return messageText(QLatin1String(key));
}

QString withFallback(const QString& found, const QString& systemText)
{
    return found.isEmpty() ? systemText : found;
}

} // namespace

QString readFailureReason(const QString& path, const QString& systemText)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return reason("MsgReasonDanglingLink");
    if (!info.exists())
        return reason("MsgReasonNotFound");
    if (info.isDir())
        return reason("MsgReasonIsFolder");
    if (!info.isFile())
        return reason("MsgReasonNotRegular");
    if (!info.isReadable())
        return reason("MsgReasonNoPermission");
    return systemText;
}

QString writeFailureReason(const QString& path, const QString& systemText, bool shortWrite)
{
    if (shortWrite)
        return reason("MsgReasonDiskFull");
    const QFileInfo info(path);
    QString found;
    if (info.isSymLink() && !info.exists())
        found = reason("MsgReasonDanglingLink");
    else if (info.isDir())
        found = reason("MsgReasonIsFolder");
    else if (info.exists() && !info.isFile())
        found = reason("MsgReasonNotRegular");
    else if (const QFileInfo folder(info.absolutePath()); !folder.isDir())
        found = reason("MsgReasonNoFolder");
    else if (!folder.isWritable())
        found = reason("MsgReasonReadOnlyFolder");
    else if (info.exists() && !info.isWritable())
        found = reason("MsgReasonReadOnlyFile");
    return withFallback(found, systemText);
}

QString readFailureText(const QString& path, const QString& reason, FileKind kind)
{
    const QString key = kind == FileKind::SettingsFile ? QStringLiteral("MsgErrorReadSettings")
                                                       : QStringLiteral("MsgErrorReadFile");
    return messageText(key).arg(QDir::toNativeSeparators(path), reason);
}

QString writeFailureText(const QString& path, const QString& reason, FileKind kind)
{
    const QString key = kind == FileKind::SettingsFile ? QStringLiteral("MsgErrorWriteSettings")
                                                       : QStringLiteral("MsgErrorWriteFile");
    return messageText(key).arg(QDir::toNativeSeparators(path), reason);
}

QString sourceFileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return messageText(QStringLiteral("MsgErrorSourceMissing")).arg(QDir::toNativeSeparators(path));
    if (!info.isFile())
        return messageText(QStringLiteral("MsgErrorSourceNotFile")).arg(QDir::toNativeSeparators(path));
    return QString();
}
