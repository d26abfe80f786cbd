#include "core/translate/ProblemPlace.h"

#include "core/translate/LineRoles.h"

#include <algorithm>

namespace {

// The first of the pieces the check lists, which it joins with blanks.
QString firstPiece(const QString& pieces)
{
    return pieces.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

qsizetype placeOf(const QString& line, const QString& piece, qsizetype textStart)
{
    if (piece.isEmpty())
        return textStart;
    const qsizetype found = line.indexOf(piece, textStart);
    return found < 0 ? textStart : found;
}

qsizetype trailingBlanksStart(const QString& line, qsizetype textStart)
{
    qsizetype end = line.size();
    while (end > textStart && line.at(end - 1).isSpace())
        --end;
    return end;
}

} // namespace

qsizetype problemPlace(qsizetype index, const QString& sourceLine, const QString& destinationLine,
                       const PlaceholderProblem& problem, const LineRoles& roles)
{
    const qsizetype head = roles.classify(index, sourceLine).headLength;
    // Past the head only where the destination starts with it.
    const qsizetype textStart =
        destinationLine.startsWith(QStringView(sourceLine).left(head)) ? std::min(head, destinationLine.size()) : 0;
    switch (problem.detail) {
    case ProblemDetail::KeyChanged:
    case ProblemDetail::LineCount:
        return 0;
    case ProblemDetail::Extra:
        return placeOf(destinationLine, firstPiece(problem.arguments.value(0)), textStart);
    case ProblemDetail::MissingAndExtra:
        return placeOf(destinationLine, firstPiece(problem.arguments.value(1)), textStart);
    case ProblemDetail::TrailingBlanks:
        return trailingBlanksStart(destinationLine, textStart);
    case ProblemDetail::Accelerators:
        return placeOf(destinationLine, QStringLiteral("&"), textStart);
    default:
        return textStart;
    }
}
