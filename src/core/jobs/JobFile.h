#pragma once

#include "core/files/FileFailure.h"
#include "core/jobs/JobTable.h"

#include <QString>

// The job file Data/the_zov.grd: the job grid written out as UTF-16 LE text
// with the byte-order mark FF FE, every line ending in CR LF:
//
//   C,R          column and row count, the header row counted
//   cw c,w       one width line per column
//   c,r,text     one line per non-empty cell, row by row, column by column
//
// The cell text runs to the end of its line, so it may hold commas.

// The whole file as text (without the byte-order mark).
QString jobFileText(const JobTable& table);

// Reads a job file's text into the table the way the grid loads it: the size
// line sets the counts, numbers are read as far as their digits go, widths
// and cells outside the table are skipped, and cells without a line keep
// what they held. A damaged text (see jobFileDamage) leaves the table as it is.
void readJobFileText(const QString& text, JobTable& table);

// The most cells (columns times rows, the header row counted) a job file
// holds: far more jobs than a list is kept of, yet few enough that a damaged
// size line cannot make the grid take gigabytes.
constexpr qint64 kMaxJobFileCells = 1000000;

// A size line that asks for more columns than the text has lines, or for
// more cells than a job file holds (such as "99999,99999" or "11,400000000"
// in a short file), cannot have been written by the grid: empty when the
// text is sound, else the size line, to name in the message. Whatever
// writeJobFile writes is sound.
QString jobFileDamage(const QString& text);

// A cell text holding a line break is stored with CR as code 9, LF as code 8
// and code 0 as code 1, so that it stays on one line; other texts unchanged.
QString encodeCellText(const QString& text);
// The reverse, for texts that hold code 8; only the text before the first
// line break is kept, as grid cells hold one line.
QString decodeCellText(const QString& text);

enum class JobFileRead { Missing, Read, Failed };

// Why a job file was not read: it could not be read, or it is damaged.
struct JobFileProblem
{
    FileFailure failure;
    QString damagedSizeLine; // the size line of a damaged file, see jobFileDamage()
    qsizetype lineCount = 0; // the lines of a damaged file

    bool occurred() const { return failure.failed() || !damagedSizeLine.isEmpty(); }
};

// Reads the file into the table; the byte-order mark decides the encoding
// (none: UTF-8 when valid, else Windows-1252). A missing file leaves the
// table as it is; a damaged one fails and is left untouched.
JobFileRead readJobFile(const QString& path, JobTable& table, JobFileProblem* problem);

// Writes the table atomically: if writing fails, the previous file stays
// whole. A table of more than kMaxJobFileCells cells is not written.
bool writeJobFile(const QString& path, const JobTable& table, FileFailure* failure);
