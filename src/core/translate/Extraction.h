#pragma once

#include "core/text/TextClipboard.h"
#include "core/translate/EarlierTranslation.h"
#include "core/translate/EncodingCheck.h"

#include <QList>
#include <QString>

#include <functional>

// The line breaks of a destination.
enum class DestinationLineBreaks {
    CrLf,    // CR LF after every line, whatever the source has
    AsSource // the break that ends the source's first line, after every line
};

// The values of the wizard's first step.
struct ExtractionInput
{
    QString sourcePath, destinationPath;
    int encodingIndex = 0; // position in the encoding table, see encodingItemTexts()
    int leadingLines = 0;
    QString separator, startPrefix, tempFilePath;
    DestinationLineBreaks lineBreaks = DestinationLineBreaks::CrLf;
    // An earlier translation of the same program to carry over: its unchanged
    // texts are taken as they are and only the others get markers. The
    // earlier translation may be the destination itself when its backup is
    // kept: it is read before the destination is replaced.
    std::optional<EarlierFiles> earlier;
    // A destination that is there is kept at backupPathOf() before it is
    // replaced, in place of the backup kept before. Without, it is replaced
    // as it is: for running the same job again, whose former destination is
    // already kept.
    bool keepBackup = true;
};

// Where the former destination is kept: beside it, its name followed by ".bak".
QString backupPathOf(const QString& destinationPath);

// What the caller must show or take over after an extraction.
struct ExtractionResult
{
    // Empty on success and for a refused source (see invalidLines), else
    // "MsgErrorDestFile", "MsgNoItem", "MsgErrorTempFile",
    // "MsgErrorSourceMissing", "MsgErrorSourceNotFile" or "MsgErrorBackup"
    // (the former destination could not be kept, so it was not replaced); with
    // an earlier translation also "MsgReuseSameFile" (an earlier file would be
    // replaced: it is the temporary file, the backup, or the earlier source is
    // the destination), "MsgErrorReuseFile" (they cannot be read), and
    // "MsgNothingToTranslate", an information: every text was carried over,
    // the destination is complete and the text list empty.
    QString messageKey;
    // For a failure, which file could not be read or written and why (for a
    // refused source: that it is missing or not a regular file), or the fixed
    // text of a failure that concerns no one file. The caller words it.
    FileFailure failure;
    bool isError = false;  // shown in an error box (true) or an information box (false)
    int leadingLines = 0;  // the leading-lines count after clamping; the wizard shows it
    int textCount = 0;     // number of texts (and markers) written
    QString backupPath;    // where the former destination was kept; empty when none was kept
    ReuseCounts reuse;     // with an earlier translation: what became of the texts
    QList<qsizetype> newLines; // with an earlier translation: the lines (from 0) that got a marker
    QString textList;      // the texts put on the clipboard, each followed by CR LF
    // With InvalidLines::Refuse: the lines that made the source refused, an
    // error that wrote nothing.
    EncodingCheck invalidLines;
};

// What an extraction does with a source that has lines not valid in its encoding.
enum class InvalidLines {
    Replace, // extracts it; their invalid bytes become replacement characters
    Refuse   // writes nothing and names the lines in the result
};

// Writes the destination as a copy of the source in which every translatable
// text is replaced by its marker, and hands the texts, one a line, to the
// temporary file and then to the clipboard, each text followed by CR LF.
// Without any text the destination becomes a plain copy of the source.
//
// Both files are written whole beside the former ones before either is
// replaced, and then the former destination is kept as its backup, the
// former temporary file removed, the destination replaced and last the
// temporary file put in place. So an interruption at any moment leaves a
// temporary file only beside the destination it belongs to: the former pair,
// the new pair, or a destination without a temporary file.
//
// Touches nothing when the source is missing or not a regular file
// ("MsgErrorSourceMissing", "MsgErrorSourceNotFile"), when source and
// destination name the same file, or the destination or its backup is there
// but is not a regular file ("MsgErrorDestFile"), when the temporary file is
// the source or is there but not a regular file ("MsgErrorTempFile"), or when
// a file is too large for the memory (failure reason TooLarge).
ExtractionResult ExtractTexts(const ExtractionInput& input, TextClipboard& clipboard);

// The same for scripted use: the texts go to `input.tempFilePath` as UTF-8
// with its byte-order mark, in the temporary file's turn, and no clipboard is set.
ExtractionResult ExtractTextsToFile(const ExtractionInput& input, InvalidLines invalidLines = InvalidLines::Replace);

// The lines (from 0) that hold the markers of an extraction, in marker order,
// which are the lines of their texts in the source and in the destination
// alike: with an earlier translation those the extraction names, else every
// translatable line of `source`, the lines of the source file.
QList<qsizetype> markerLines(const QStringList& source, const ExtractionInput& input,
                             const ExtractionResult& extraction);

// The points at which an extraction hands its files over, in order.
enum class ExtractionPoint {
    TextsPartlyWritten,  // the first bytes of the new text list went to its file, which is not yet in place
    FilesWritten,        // both new files are whole beside the former ones
    BackupKept,          // the former destination is kept as its backup
    FormerTextsRemoved,  // the former temporary file is gone
    DestinationReplaced, // the new destination is in place, the temporary file not yet
    TextsReplaced        // both are in place; the clipboard comes next
};

// Called at every point an extraction reaches, for tests that stop the
// process there as a kill would; none by default.
void setExtractionPointHook(std::function<void(ExtractionPoint)> hook);
