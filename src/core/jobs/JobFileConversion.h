#pragma once

#include "core/files/FileFailure.h"
#include "core/jobs/JobTable.h"

#include <QString>

// Job files written before release 110 have 10 columns: the encoding column
// at index 10 came with that release.
bool hasPre110Layout(const JobTable& table);

// Inserts the empty encoding column at index 10 with the default width.
void convertPre110Layout(JobTable& table);

// Job lists written before the choice of web translators have 11 columns,
// those written before the choice of line breaks 12: the later columns (the
// translator at index 11, the line breaks at 12) are added, empty in every
// row, so that their jobs open with the first translator and CR LF.
bool lacksLaterColumns(const JobTable& table);
void addLaterColumns(JobTable& table);

// Records the conversion in the settings file: Rel=110 in [GENERAL] and the
// Greek interface language (EL) in [LANG]; every other entry stays.
bool writeRelease110Settings(const QString& settingsPath, FileFailure* failure);
