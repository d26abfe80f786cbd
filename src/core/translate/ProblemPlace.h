#pragma once

#include "core/translate/PlaceholderCheck.h"

#include <QStringView>

class CheckRules;

// Where a problem of line `index` (from 0) of a translation shows in that
// line, as the index (from 0) of a character: the first piece the translation
// added, the start of the trailing blanks, the accelerator, and otherwise the
// start of the text (where a missing piece, a wrong leading blank or an empty
// text is noticed); the line's start for a key the source lacks.
qsizetype problemPlace(const CheckRules& rules, qsizetype index, QStringView line, const PlaceholderProblem& problem);
