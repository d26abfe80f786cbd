#pragma once

#include "core/files/FileFailure.h"
#include "core/jobs/JobFile.h"
#include "core/translate/Extraction.h"

#include <QString>

// The windows' words for the core's failures, in the interface language of
// `languageFile`, and its built-in texts where the file lacks them or cannot
// be read: wording a failure never needs the language file to be readable.

// "Could not read the file PATH: reason" and the like; for a source that is
// missing or not a regular file, the message that says so; for a failure that
// concerns no one file, its text.
QString fileFailureText(const FileFailure& failure, const QString& languageFile);

// A job file at `path` that could not be read, or is damaged.
QString jobFileProblemText(const JobFileProblem& problem, const QString& path, const QString& languageFile);

// What an extraction has to say: the text of its message key and, after a
// failure, on the next line what went wrong with which file.
QString extractionMessage(const ExtractionResult& result, const QString& languageFile);

// The error text of an interface language file that could not be read, as the
// message lookup and the window localisation report it: "FEHLER: " and the failure.
QString languageFileErrorText(const FileFailure& failure, const QString& languageFile);
