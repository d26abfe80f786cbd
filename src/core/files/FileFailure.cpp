/*
 * Builds FileFailure values for the file code. readReason and writeReason look at the path and
 * pick the first reason the user can act on, falling back to SystemText when the path itself looks
 * sound. The factory functions wrap these reasons with the action, the file kind, the path and the
 * system's words.
 */
#include "core/files/FileFailure.h"

#include <QFileInfo>

namespace {

FailureReason readReason(const QFileInfo& info)
{
    // exists() follows the link, so a link to nothing reports false here; testing it before
    // NotFound keeps it from being reported as a missing file.
    if (info.isSymLink() && !info.exists())
        return FailureReason::DanglingLink;
    if (!info.exists())
        return FailureReason::NotFound;
    if (info.isDir())
        return FailureReason::IsFolder;
    if (!info.isFile())
        return FailureReason::NotRegular;
    if (!info.isReadable())
        return FailureReason::NoPermission;
    return FailureReason::SystemText;
}

FailureReason writeReason(const QFileInfo& info)
{
    if (info.isSymLink() && !info.exists())
        return FailureReason::DanglingLink;
    if (info.isDir())
        return FailureReason::IsFolder;
    if (info.exists() && !info.isFile())
        return FailureReason::NotRegular;
    // Only when the file itself shows no fault does the folder it sits in decide, as it does for a
    // file not yet there.
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return FailureReason::NoFolder;
    if (!folder.isWritable())
        return FailureReason::ReadOnlyFolder;
    if (info.exists() && !info.isWritable())
        return FailureReason::ReadOnlyFile;
    return FailureReason::SystemText;
}

} // namespace

FileFailure readFailure(const QString& path, const QString& systemText, FileKind kind)
{
    return {FileAction::Read, readReason(QFileInfo(path)), kind, path, systemText};
}

FileFailure writeFailure(const QString& path, const QString& systemText, FileKind kind, bool shortWrite)
{
    // A short write is taken as a full disk without looking at the path, which may well look
    // writable.
    const FailureReason reason = shortWrite ? FailureReason::DiskFull : writeReason(QFileInfo(path));
    return {FileAction::Write, reason, kind, path, systemText};
}

FileFailure failureWithText(const QString& text)
{
    return {FileAction::Read, FailureReason::SystemText, FileKind::File, QString(), text};
}

FileFailure replacedFileProblem(const QString& path, FileKind kind)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return {};
    return writeFailure(path, QString(), kind);
}

FileFailure tooLargeFailure(const QString& path, FileKind kind)
{
    return {FileAction::Read, FailureReason::TooLarge, kind, path, QString()};
}

FileFailure sourceFileProblem(const QString& path)
{
    const QFileInfo info(path);
    // The reason stays None for an existing regular file, so failed() is then false.
    FileFailure problem{FileAction::Read, FailureReason::None, FileKind::SourceFile, path, QString()};
    if (!info.exists())
        problem.reason = FailureReason::NotFound;
    else if (!info.isFile())
        problem.reason = FailureReason::NotRegular;
    return problem;
}
