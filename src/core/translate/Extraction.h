#pragma once

#include "core/text/TextClipboard.h"
#include "core/translate/EarlierTranslation.h"
#include "core/translate/EncodingCheck.h"

#include <QList>
#include <QString>

// The values of the wizard's first step.
struct ExtractionInput
{
    QString sourcePath, destinationPath;
    int encodingIndex = 0; // position in the encoding table, see encodingItemTexts()
    int leadingLines = 0;
    QString separator, startPrefix, tempFilePath;
    // An earlier translation of the same program to carry over: its unchanged
    // texts are taken as they are and only the others get markers.
    std::optional<EarlierFiles> earlier;
};

// What the caller must show or take over after an extraction.
struct ExtractionResult
{
    // Empty on success and for a refused source (see invalidLines), else
    // "MsgErrorDestFile", "MsgNoItem", "MsgErrorTempFile",
    // "MsgErrorSourceMissing" or "MsgErrorSourceNotFile"; with an earlier
    // translation also "MsgReuseSameFile" (the destination or the temporary file is one of the earlier
    // files), "MsgErrorReuseFile" (they cannot be read), and "MsgNothingToTranslate", an information:
    // every text was carried over, the destination is complete and the text list empty.
    QString messageKey;
    // For a failure, which file could not be read or written and why (for a
    // refused source: that it is missing or not a regular file), or the fixed
    // text of a failure that concerns no one file. The caller words it.
    FileFailure failure;
    bool isError = false;  // shown in an error box (true) or an information box (false)
    int leadingLines = 0;  // the leading-lines count after clamping; the wizard shows it
    int textCount = 0;     // number of texts (and markers) written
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
// text is replaced by its marker, and hands the texts, one a line, over in
// this order: to the temporary file, then to the destination, then to the
// clipboard, each text followed by CR LF. Without any text the destination
// becomes a plain copy of the source. The destination is written beside the
// former one and replaces it only once it is whole.
// Touches nothing when the source is missing or not a regular file
// ("MsgErrorSourceMissing", "MsgErrorSourceNotFile"), when source and
// destination name the same file ("MsgErrorDestFile"), or when the temporary
// file is the source ("MsgErrorTempFile").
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
