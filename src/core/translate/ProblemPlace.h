#pragma once

#include "core/translate/PlaceholderCheck.h"

#include <QString>

class LineRoles;

// Where a problem of a translated line shows in the destination line, as the
// index (from 0) of a character: the first piece the translation added, the
// start of the trailing blanks, the accelerator, and otherwise the start of
// the text (where a missing piece or a wrong leading blank is noticed); the
// line's start when its key changed or for the line count. `index` is the
// line's index (from 0), as the check was given it.
qsizetype problemPlace(qsizetype index, const QString& sourceLine, const QString& destinationLine,
                       const PlaceholderProblem& problem, const LineRoles& roles);
