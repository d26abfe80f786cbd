/*
 * Turns a file failure into one English sentence for the command line, naming the file with the
 * platform's separators and the reason in plain words. A source file that is missing or not a
 * regular file gets its own short sentence. Every other failure says whether reading or writing
 * failed and why, with reasonWords giving the why.
 */
#include "cli/FailureWords.h"

#include <QDir>

namespace {

QString reasonWords(const FileFailure& failure)
{
    // Each reason with fixed words returns here; None, SystemText and any value outside these
    // cases fall through to the text the system gave.
    switch (failure.reason) {
    case FailureReason::NotFound:
        return QStringLiteral("the file does not exist");
    case FailureReason::IsFolder:
        return QStringLiteral("a folder has this name");
    case FailureReason::DanglingLink:
        return QStringLiteral("it is a link to a file that does not exist");
    case FailureReason::NotRegular:
        return QStringLiteral("it is not a regular file (a device or a pipe)");
    case FailureReason::NoPermission:
        return QStringLiteral("access is denied");
    case FailureReason::NoFolder:
        return QStringLiteral("its folder does not exist");
    case FailureReason::ReadOnlyFolder:
        return QStringLiteral("its folder is read-only");
    case FailureReason::ReadOnlyFile:
        return QStringLiteral("the file is read-only");
    case FailureReason::DiskFull:
        return QStringLiteral("the disk is full");
    case FailureReason::NotRead:
        return QStringLiteral("it could not be read, so it is not written over");
    case FailureReason::TooLarge:
        return QStringLiteral("it is too large for the memory of this computer");
    case FailureReason::None:
    case FailureReason::SystemText:
        break;
    }
    return failure.systemText;
}

} // namespace

QString failureWords(const FileFailure& failure)
{
    // Without a path there is no file to name, so only the system's text is returned.
    if (failure.path.isEmpty())
        return failure.systemText;
    const QString path = QDir::toNativeSeparators(failure.path);
    // These two wordings match what extractTexts in the tool prints for the same checks, so a
    // source problem reads the same wherever it is found.
    if (failure.kind == FileKind::SourceFile && failure.reason == FailureReason::NotFound)
        return QStringLiteral("source file not found: %1").arg(path);
    if (failure.kind == FileKind::SourceFile && failure.reason == FailureReason::NotRegular)
        return QStringLiteral("the source is not a regular file: %1").arg(path);
    // Any action other than Write reads as a failed read, e.g. "Could not read the file C:\a.ini:
    // access is denied".
    const QString text = failure.action == FileAction::Write ? QStringLiteral("Could not write the file %1: %2")
                                                             : QStringLiteral("Could not read the file %1: %2");
    return text.arg(path, reasonWords(failure));
}
