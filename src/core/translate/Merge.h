#pragma once

#include "core/files/FileFailure.h"

#include <QString>

// The values of the wizard's third step.
struct MergeInput
{
    QString destinationPath;
    int encodingIndex = 0; // position in the encoding table, see encodingItemTexts()
    QString translatedText; // the clipboard's text
};

// Counts for the caller to show. When translatedLines differs from
// markerCount, translations may have landed on the wrong lines (a missing or
// an extra line in the translated text), and the user should be warned.
struct MergeResult
{
    bool ok = false;
    FileFailure failure;      // the read or write failure; the destination is then unchanged
    int markersReplaced = 0;
    int translatedLines = 0;
    int markersLeft = 0;      // markers still in the destination, not counting marker-like
                              // text inside the translated lines put in
    int markerCount = 0;      // markers the destination held before the merge
};

// Puts translated line k in the place of marker k in the destination and
// writes it back; when no marker was replaced the file is left untouched. Each search for a marker starts on the line after the
// previous match and never goes beyond the last line; once a search has
// reached the last line, the remaining translated lines are left out.
MergeResult MergeTranslation(const MergeInput& input);

// The same for scripted use: the translated lines come from a file, UTF-8
// (with or without its mark) or UTF-16 by its mark.
MergeResult MergeTranslationFile(const QString& destinationPath, int encodingIndex,
                                 const QString& translationsPath);
