#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class LineRoles;

// What a web translator tends to break in a text: the parts a program fills
// in or reads itself, which must come through the translation unchanged.
enum class PlaceholderKind {
    Printf,       // %s, %d, %1$s, %%
    Qt,           // %1 .. %99
    Brace,        // {0}, {name}, {0,number}
    Escape,       // \n, \t, \", \\ written out as two characters; Inno Setup's %n line break
    Accelerator,  // one & before a letter in the source
    Tag,          // HTML or XML tags
    Marker,       // our own #n# markers
    Blanks,       // leading or trailing blanks
    Untranslated, // a long text left as it was
    Key,          // the line's key or separator changed
    Lines         // the files differ in their number of lines
};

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
    KeyChanged,      // the key and separator the line should start with
    LineCount        // the destination's line count, then the source's
};

struct PlaceholderProblem
{
    PlaceholderKind kind;
    ProblemDetail detail;
    QStringList arguments;
};

// The problems of one translated text against its source text.
QList<PlaceholderProblem> checkTranslation(const QString& source, const QString& translation);

struct LineProblem
{
    qsizetype line; // 1-based line number in the destination
    PlaceholderProblem problem;
};

// The problems of line `index` (from 0) of a destination against the same
// line of its source; none unless `roles` finds the source line translatable.
QList<PlaceholderProblem> checkTranslatedLine(qsizetype index, const QString& sourceLine,
                                             const QString& destinationLine, const LineRoles& roles);

// Files that differ in their number of lines: reported at the line after the
// shorter one's end.
std::optional<LineProblem> lineCountProblem(qsizetype sourceLines, qsizetype destinationLines);

// Compares every translatable line of `source` (as `roles` sees it) with the
// line of the same number in `destination`, which holds its translation.
QList<LineProblem> checkTranslatedLines(const QStringList& source, const QStringList& destination,
                                        const LineRoles& roles);

// A piece of a text that a program fills in or reads itself, where it lies.
struct PlaceholderToken
{
    PlaceholderKind kind;
    qsizetype start = 0;
    qsizetype length = 0;
};

// The pieces of one text that the check compares (printf, Qt, brace, escape,
// tag and marker pieces), its character entities such as "&nbsp;" (as
// escapes) and its accelerators, in text order and without overlaps.
QList<PlaceholderToken> placeholderTokens(const QString& text);
