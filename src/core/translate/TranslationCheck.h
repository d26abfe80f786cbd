#pragma once

#include "core/translate/CheckRules.h"
#include "core/translate/PlaceholderCheck.h"

#include <QList>
#include <QStringList>

struct LineProblem
{
    qsizetype line;       // from 1, in the translation; 0 for a key it lacks
    qsizetype sourceLine; // from 1, in the source; 0 for a key the source lacks
    PlaceholderProblem problem;
};

// The problems of line `index` (from 0) of a translation, which KeyPairing
// paired with `pair`, and `sourceLine` the source line of that number (unused
// without one): a key the source lacks, or what the translation of a
// translatable source text broke.
QList<PlaceholderProblem> checkPairedLine(const CheckRules& rules, qsizetype index, QStringView line, qsizetype pair,
                                          QStringView sourceLine);

// The problem of source line `index` (from 0), whose key the translation lacks.
PlaceholderProblem missingKeyProblem(const CheckRules& rules, qsizetype index, QStringView sourceLine);

// Checks every line of `translation` against the line of `source` with the
// same key: the problems in the order of the translation's lines, then the
// keys it lacks in the order of the source's.
QList<LineProblem> checkTranslatedLines(const QStringList& source, const QStringList& translation,
                                        const CheckRules& rules);
