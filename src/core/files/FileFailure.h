#pragma once

#include <QString>

// Why a file could not be read or written, as a value: what was done to
// which file, and the reason the user can act on, found by looking at the
// path (a folder in the file's place, a link to nothing, a missing or
// read-only folder), or else the system's own words. The file code never
// words it: the windows turn it into a text in the interface language, the
// command-line tool into its own English.

// What a file is to the user, for the wording of its messages.
enum class FileKind {
    File,
    SettingsFile,
    SourceFile // the language file an extraction starts from
};

enum class FileAction { Read, Write };

enum class FailureReason {
    None,
    SystemText, // only the system's own words say why
    NotFound,
    IsFolder,
    DanglingLink,
    NotRegular, // a device or a pipe
    NoPermission,
    NoFolder,
    ReadOnlyFolder,
    ReadOnlyFile,
    DiskFull,
    NotRead, // the file could not be read, so it is not written over
    TooLarge // the file (or a line of it) does not fit into the memory here
};

struct FileFailure
{
    FileAction action = FileAction::Read;
    FailureReason reason = FailureReason::None;
    FileKind kind = FileKind::File;
    // The file; empty for a failure that concerns no one file, whose
    // `systemText` is then the whole text to show.
    QString path;
    QString systemText;

    bool failed() const { return reason != FailureReason::None; }
};

// A file that could not be read.
FileFailure readFailure(const QString& path, const QString& systemText, FileKind kind = FileKind::File);
// A file that could not be written. `shortWrite`: fewer bytes went to the
// disk than were given, which means that the disk is full.
FileFailure writeFailure(const QString& path, const QString& systemText, FileKind kind = FileKind::File,
                         bool shortWrite = false);
// A failure that concerns no one file, told by a fixed text.
FileFailure failureWithText(const QString& text);

// A file that is about to be replaced must be a regular file or not be there
// at all: a device, a pipe or a socket (or a link to one) would be turned into
// a regular file, or written into without end. No failure when it is one or
// is missing, else a write failure (NotRegular, or IsFolder for a folder).
FileFailure replacedFileProblem(const QString& path, FileKind kind = FileKind::File);

// Reading a file that needs more memory than there is: the failure names the file.
FileFailure tooLargeFailure(const QString& path, FileKind kind = FileKind::File);

// The source of an extraction must be a regular file: a folder cannot be read,
// a device such as /dev/zero never ends and a pipe may block for ever. No
// failure when it is one, else NotFound or NotRegular for a SourceFile.
FileFailure sourceFileProblem(const QString& path);
