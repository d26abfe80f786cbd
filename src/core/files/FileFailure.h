#pragma once

#include <QString>

// Error texts for files that could not be read or written, in the interface
// language: "Could not write the file PATH: reason". The reason is the one
// the user can act on, found by looking at the path (a folder in the file's
// place, a link to nothing, a missing or read-only folder); otherwise the
// system's own text.

// The reason a file could not be read.
QString readFailureReason(const QString& path, const QString& systemText);
// The reason a file could not be written. `shortWrite`: fewer bytes went to
// the disk than were given, which means that the disk is full.
QString writeFailureReason(const QString& path, const QString& systemText, bool shortWrite = false);

// What a file is to the user, for the wording of its messages.
enum class FileKind { File, SettingsFile };

QString readFailureText(const QString& path, const QString& reason, FileKind kind = FileKind::File);
QString writeFailureText(const QString& path, const QString& reason, FileKind kind = FileKind::File);

// The source of an extraction must be a regular file: a folder cannot be read,
// a device such as /dev/zero never ends and a pipe may block for ever. Empty
// when it is one, else the message that says what it is.
QString sourceFileProblem(const QString& path);
