/*
 * Turns the core's file, job-file and extraction failures into readable messages in the language
 * file's words. fileFailureText does the main work: it picks a read or write message for a
 * settings file or any other file, fills in the path, and adds a reason that is either a message
 * of its own or the system's text. A source file that is missing or not a regular file gets a
 * message of its own. The other three functions build on it.
 */
#include "gui/lang/FailureTexts.h"

#include "core/lang/MessageText.h"

#include <QDir>

namespace {

// The message key of a reason that has its own words; none for the system's.
const char* reasonKey(FailureReason reason)
{
    // Only reasons with wording of their own map to a key, e.g. DiskFull gives
    // "MsgReasonDiskFull". None and SystemText give nullptr, so the caller falls back to the
    // failure's system text.
    switch (reason) {
    case FailureReason::NotFound:
        return "MsgReasonNotFound";
    case FailureReason::IsFolder:
        return "MsgReasonIsFolder";
    case FailureReason::DanglingLink:
        return "MsgReasonDanglingLink";
    case FailureReason::NotRegular:
        return "MsgReasonNotRegular";
    case FailureReason::NoPermission:
        return "MsgReasonNoPermission";
    case FailureReason::NoFolder:
        return "MsgReasonNoFolder";
    case FailureReason::ReadOnlyFolder:
        return "MsgReasonReadOnlyFolder";
    case FailureReason::ReadOnlyFile:
        return "MsgReasonReadOnlyFile";
    case FailureReason::DiskFull:
        return "MsgReasonDiskFull";
    case FailureReason::NotRead:
        return "MsgReasonNotRead";
    case FailureReason::TooLarge:
        return "MsgReasonTooLarge";
    case FailureReason::None:
    case FailureReason::SystemText:
        break;
    }
    return nullptr;
}

const char* failureKey(const FileFailure& failure)
{
    // Only SettingsFile is told apart here; every other kind, the source included, takes the plain
    // file messages, so there are four possible keys.
    const bool settings = failure.kind == FileKind::SettingsFile;
    if (failure.action == FileAction::Write)
        return settings ? "MsgErrorWriteSettings" : "MsgErrorWriteFile";
    return settings ? "MsgErrorReadSettings" : "MsgErrorReadFile";
}

} // namespace

QString fileFailureText(const FileFailure& failure, const QString& languageFile)
{
    const auto message = [&languageFile](const char* key) { return messageText(QLatin1String(key), languageFile); };
    // With no path the failure concerns no one file, so its system text is the whole message and
    // no message is looked up.
    if (failure.path.isEmpty())
        return failure.systemText;
    const QString path = QDir::toNativeSeparators(failure.path);
    if (failure.kind == FileKind::SourceFile && failure.reason == FailureReason::NotFound)
        return message("MsgErrorSourceMissing").arg(path);
    if (failure.kind == FileKind::SourceFile && failure.reason == FailureReason::NotRegular)
        return message("MsgErrorSourceNotFile").arg(path);
    const char* key = reasonKey(failure.reason);
    // %1 takes the path and %2 the reason. A settings write that failed with DiskFull gives
    // MsgErrorWriteSettings holding the path and the text of MsgReasonDiskFull; with SystemText,
    // %2 is the failure's systemText.
    return message(failureKey(failure)).arg(path, key ? message(key) : failure.systemText);
}

QString jobFileProblemText(const JobFileProblem& problem, const QString& path, const QString& languageFile)
{
    // A job file that could not be read is worded like any file failure. Otherwise the path and
    // damagedSizeLine fill the two lowest placeholders and the second arg call puts lineCount into
    // the next one.
    if (problem.failure.failed())
        return fileFailureText(problem.failure, languageFile);
    return messageText(QStringLiteral("MsgErrorJobFileDamaged"), languageFile)
        .arg(QDir::toNativeSeparators(path), problem.damagedSizeLine)
        .arg(problem.lineCount);
}

QString extractionMessage(const ExtractionResult& result, const QString& languageFile)
{
    // A source that is missing or not a regular file has a message of its own.
    if (result.failure.kind == FileKind::SourceFile)
        return fileFailureText(result.failure, languageFile);
    QString message = messageText(result.messageKey, languageFile);
    // The file failure goes after a CR LF, below the message key's text.
    if (result.failure.failed())
        message += QStringLiteral("\r\n") + fileFailureText(result.failure, languageFile);
    return message;
}

QString languageFileErrorText(const FileFailure& failure, const QString& languageFile)
{
    // Same prefix and CR LF as the window localisation's run failures, so both report alike.
    return QStringLiteral("FEHLER: \r\n") + fileFailureText(failure, languageFile);
}
