#pragma once

#include "core/translate/ProtectedTokens.h"

#include <QList>
#include <QString>
#include <QStringList>

// The short name printed for a kind: "printf", "qt", "brace", ...
QString placeholderKindName(PlaceholderKind kind);

// What is wrong; each has a message text whose "%1", "%2" take the problem's
// arguments (see ProblemTexts).
enum class ProblemDetail {
    Missing,         // pieces of the source the translation lacks
    Extra,           // pieces the translation has beyond the source's
    MissingAndExtra, // both: the missing pieces, then the extra ones
    LeadingBlanks,   // the translation's count, then the source's
    TrailingBlanks,  // the same at the end
    Accelerators,    // the translation's count where the source has one
    SameAsSource,    // no arguments
    Empty,           // no arguments
    KeyMissing,      // the key the translation lacks
    KeyExtra,        // the key the source lacks
    // What a translation service did to a text, with the arguments of its
    // ServiceProblemKind, in that kind's order.
    ServiceTokensLost,
    ServiceTokensDoubled,
    ServiceMarkupAdded,
    ServiceOrderChanged,
    ServiceLineBreak,
    ServiceAcceleratorLost,
    ServiceAcceleratorMoved
};

struct PlaceholderProblem
{
    PlaceholderKind kind;
    ProblemDetail detail;
    QStringList arguments;
};

// The problems of one translated text against its source text, both as a
// program reads them (see CheckRules::comparableText). An empty translation
// of a text is that problem alone.
QList<PlaceholderProblem> checkTranslation(const QString& source, const QString& translation);

// Where a text's accelerators stand: each "&" before a letter, but neither of
// a doubled "&&" (a written ampersand) nor the "&" of an entity such as "&amp;".
QList<qsizetype> acceleratorPositions(const QString& text);
