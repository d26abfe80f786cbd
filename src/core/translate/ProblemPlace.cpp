/*
 * Finds where in a translation line a reported problem should be shown. CheckRules gives the
 * length of the line's head, which marks where the text starts, and every search begins there.
 * Each detail then picks its spot: the first piece the translation added, the first "&", the start
 * of the trailing blanks, or else the start of the text.
 */
#include "core/translate/ProblemPlace.h"

#include "core/translate/CheckRules.h"

#include <algorithm>

namespace {

// The first of the pieces the check lists, which it joins with blanks.
QString firstPiece(const QString& pieces)
{
    return pieces.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

qsizetype placeOf(QStringView line, const QString& piece, qsizetype textStart)
{
    if (piece.isEmpty())
        return textStart;
    const qsizetype found = line.indexOf(piece, textStart);
    // A piece the line does not hold as written, such as a tag in the lower-cased form the check
    // builds, falls back to the start of the text.
    return found < 0 ? textStart : found;
}

qsizetype trailingBlanksStart(QStringView line, qsizetype textStart)
{
    qsizetype end = line.size();
    while (end > textStart && line.at(end - 1).isSpace())
        --end;
    return end;
}

} // namespace

qsizetype problemPlace(const CheckRules& rules, qsizetype index, QStringView line, const PlaceholderProblem& problem)
{
    const qsizetype textStart = std::min(rules.classify(index, line).headLength, line.size());
    switch (problem.detail) {
    case ProblemDetail::KeyExtra:
    case ProblemDetail::KeyMissing:
        return 0;
    case ProblemDetail::Extra:
        return placeOf(line, firstPiece(problem.arguments.value(0)), textStart);
    case ProblemDetail::MissingAndExtra:
        // For this detail the extra pieces are the second argument; the first holds the missing
        // ones.
        return placeOf(line, firstPiece(problem.arguments.value(1)), textStart);
    case ProblemDetail::TrailingBlanks:
        return trailingBlanksStart(line, textStart);
    case ProblemDetail::Accelerators:
        return placeOf(line, QStringLiteral("&"), textStart);
    default:
        return textStart;
    }
}
