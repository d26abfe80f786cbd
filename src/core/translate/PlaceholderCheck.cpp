#include "core/translate/PlaceholderCheck.h"

#include "core/translate/LineRoles.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// A translation identical to its source counts as forgotten only from this
// length on; short texts such as "OK" or a name are often the same in both.
constexpr qsizetype kUntranslatedLength = 20;

// One pattern for the kinds that are compared as lists of pieces. Printf comes
// before Qt so that "%1$s" is one printf piece; no blank flag, so that
// "100% sure" holds no "% s".
struct PiecePattern
{
    PlaceholderKind kind;
    QRegularExpression pattern;
};

const QList<PiecePattern>& piecePatterns()
{
    static const QList<PiecePattern> patterns{
        {PlaceholderKind::Printf,
         QRegularExpression(QStringLiteral(
             R"(%%|%(?:\d+\$)?[-+#0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcsp])"))},
        {PlaceholderKind::Qt, QRegularExpression(QStringLiteral(R"(%L?\d{1,2}(?![\d$]))"))},
        {PlaceholderKind::Brace, QRegularExpression(QStringLiteral(R"(\{\w+(?:[,:][^{}]*)?\})"))},
        {PlaceholderKind::Escape, QRegularExpression(QStringLiteral(R"(\\[ntr"'\\]|%n)"))},
        {PlaceholderKind::Tag, QRegularExpression(QStringLiteral(R"(<(/?)([A-Za-z][\w:.-]*)(?:\s[^<>]*)?(/?)>)"))},
        {PlaceholderKind::Marker, QRegularExpression(QStringLiteral(R"(#\d+#)"))}};
    return patterns;
}

// A tag counts by its name and form only; translators rightly change the
// values of attributes such as title="...".
QString pieceText(PlaceholderKind kind, const QRegularExpressionMatch& match)
{
    if (kind == PlaceholderKind::Tag)
        return QLatin1Char('<') + match.captured(1) + match.captured(2).toLower() + match.captured(3) + QLatin1Char('>');
    return match.captured();
}

// The pieces of `text` of one kind, in order. Printf pieces are cut out before
// the Qt pattern looks, so "%1$s" is not also read as "%1".
QStringList piecesOf(const PiecePattern& piece, QString& text)
{
    QStringList pieces;
    auto matches = piece.pattern.globalMatch(text);
    while (matches.hasNext())
        pieces << pieceText(piece.kind, matches.next());
    if (piece.kind == PlaceholderKind::Printf)
        text.replace(piece.pattern, QStringLiteral(" "));
    return pieces;
}

// The entries of `from` that `other` lacks, counting repeats.
QStringList without(QStringList from, const QStringList& other)
{
    for (const QString& piece : other)
        from.removeOne(piece);
    return from;
}

// The pieces of one kind that the translation lacks or adds, if any.
std::optional<PlaceholderProblem> pieceProblem(PlaceholderKind kind, const QStringList& source,
                                               const QStringList& translation)
{
    const QString missing = without(source, translation).join(QLatin1Char(' '));
    const QString extra = without(translation, source).join(QLatin1Char(' '));
    if (missing.isEmpty() && extra.isEmpty())
        return std::nullopt;
    if (extra.isEmpty())
        return PlaceholderProblem{kind, ProblemDetail::Missing, {missing}};
    if (missing.isEmpty())
        return PlaceholderProblem{kind, ProblemDetail::Extra, {extra}};
    return PlaceholderProblem{kind, ProblemDetail::MissingAndExtra, {missing, extra}};
}

// Accelerators: "&File" has one; "&&" is a written ampersand and "&amp;" an entity.
const QRegularExpression& acceleratorPattern()
{
    static const QRegularExpression accelerator(QStringLiteral(R"((?<!&)&(?!&|#?\w+;)(?=\w))"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    return accelerator;
}

// The text with each "&&" blanked, so that neither of its two is taken for an accelerator.
QString withoutDoubledAmpersands(const QString& text)
{
    static const QRegularExpression doubled(QStringLiteral("&&"));
    QString rest = text;
    return rest.replace(doubled, QStringLiteral("  "));
}

int acceleratorCount(const QString& text)
{
    return int(withoutDoubledAmpersands(text).count(acceleratorPattern()));
}

qsizetype leadingBlanks(const QString& text)
{
    qsizetype count = 0;
    while (count < text.size() && text.at(count).isSpace())
        ++count;
    return count;
}

qsizetype trailingBlanks(const QString& text)
{
    qsizetype count = 0;
    while (count < text.size() && text.at(text.size() - 1 - count).isSpace())
        ++count;
    return count;
}

void checkBlanks(const QString& source, const QString& translation, QList<PlaceholderProblem>& problems)
{
    const qsizetype sourceLeading = leadingBlanks(source);
    const qsizetype translationLeading = leadingBlanks(translation);
    if (sourceLeading != translationLeading)
        problems << PlaceholderProblem{PlaceholderKind::Blanks, ProblemDetail::LeadingBlanks,
                                       {QString::number(translationLeading), QString::number(sourceLeading)}};
    if (source.trimmed().isEmpty() || translation.trimmed().isEmpty())
        return;
    const qsizetype sourceTrailing = trailingBlanks(source);
    const qsizetype translationTrailing = trailingBlanks(translation);
    if (sourceTrailing != translationTrailing)
        problems << PlaceholderProblem{PlaceholderKind::Blanks, ProblemDetail::TrailingBlanks,
                                       {QString::number(translationTrailing), QString::number(sourceTrailing)}};
}

} // namespace

QString placeholderKindName(PlaceholderKind kind)
{
    switch (kind) {
    case PlaceholderKind::Printf: return QStringLiteral("printf");
    case PlaceholderKind::Qt: return QStringLiteral("qt");
    case PlaceholderKind::Brace: return QStringLiteral("brace");
    case PlaceholderKind::Escape: return QStringLiteral("escape");
    case PlaceholderKind::Accelerator: return QStringLiteral("accelerator");
    case PlaceholderKind::Tag: return QStringLiteral("tag");
    case PlaceholderKind::Marker: return QStringLiteral("marker");
    case PlaceholderKind::Blanks: return QStringLiteral("blanks");
    case PlaceholderKind::Untranslated: return QStringLiteral("untranslated");
    case PlaceholderKind::Key: return QStringLiteral("key");
    case PlaceholderKind::Lines: return QStringLiteral("lines");
    }
    return {};
}

QList<PlaceholderProblem> checkTranslation(const QString& source, const QString& translation)
{
    QList<PlaceholderProblem> problems;
    QString sourceRest = source;
    QString translationRest = translation;
    for (const PiecePattern& piece : piecePatterns()) {
        const QStringList sourcePieces = piecesOf(piece, sourceRest);
        if (const auto problem = pieceProblem(piece.kind, sourcePieces, piecesOf(piece, translationRest)))
            problems << *problem;
    }
    const int sourceAccelerators = acceleratorCount(source);
    const int translationAccelerators = acceleratorCount(translation);
    if (sourceAccelerators == 1 && translationAccelerators != 1)
        problems << PlaceholderProblem{PlaceholderKind::Accelerator, ProblemDetail::Accelerators,
                                       {QString::number(translationAccelerators)}};
    checkBlanks(source, translation, problems);
    if (translation == source && source.trimmed().size() >= kUntranslatedLength)
        problems << PlaceholderProblem{PlaceholderKind::Untranslated, ProblemDetail::SameAsSource, {}};
    return problems;
}

QList<PlaceholderProblem> checkTranslatedLine(qsizetype index, const QString& sourceLine,
                                             const QString& destinationLine, const LineRoles& roles)
{
    const LineClass lineClass = roles.classify(index, sourceLine);
    if (lineClass.role != LineRole::Translatable)
        return {};
    const QStringView head = QStringView(sourceLine).left(lineClass.headLength);
    if (!destinationLine.startsWith(head))
        return {{PlaceholderKind::Key, ProblemDetail::KeyChanged, {head.toString()}}};
    return checkTranslation(sourceLine.mid(lineClass.headLength), destinationLine.mid(lineClass.headLength));
}

std::optional<LineProblem> lineCountProblem(qsizetype sourceLines, qsizetype destinationLines)
{
    if (sourceLines == destinationLines)
        return std::nullopt;
    return LineProblem{std::min(sourceLines, destinationLines) + 1,
                       {PlaceholderKind::Lines, ProblemDetail::LineCount,
                        {QString::number(destinationLines), QString::number(sourceLines)}}};
}

QList<LineProblem> checkTranslatedLines(const QStringList& source, const QStringList& destination,
                                        const LineRoles& roles)
{
    QList<LineProblem> problems;
    const qsizetype common = std::min(source.size(), destination.size());
    for (qsizetype i = 0; i < common; ++i) {
        for (const PlaceholderProblem& problem : checkTranslatedLine(i, source.at(i), destination.at(i), roles))
            problems << LineProblem{i + 1, problem};
    }
    if (const std::optional<LineProblem> problem = lineCountProblem(source.size(), destination.size()))
        problems << *problem;
    return problems;
}

QList<PlaceholderToken> placeholderTokens(const QString& text)
{
    // Character entities such as "&nbsp;" are no kind of their own in the
    // check; they are kept like the escapes.
    static const QRegularExpression entity(QStringLiteral("&(?:#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    QList<PlaceholderToken> found;
    for (const PiecePattern& piece : piecePatterns()) {
        auto matches = piece.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            found << PlaceholderToken{piece.kind, match.capturedStart(), match.capturedLength()};
        }
    }
    auto entities = entity.globalMatch(text);
    while (entities.hasNext()) {
        const QRegularExpressionMatch match = entities.next();
        found << PlaceholderToken{PlaceholderKind::Escape, match.capturedStart(), match.capturedLength()};
    }
    auto accelerators = acceleratorPattern().globalMatch(withoutDoubledAmpersands(text));
    while (accelerators.hasNext())
        found << PlaceholderToken{PlaceholderKind::Accelerator, accelerators.next().capturedStart(), 1};

    // Where two overlap, the one that starts first wins, and of two that
    // start together the longer: "%1$s" is one printf piece, not a Qt one,
    // and a tag keeps the braces in its attributes.
    std::sort(found.begin(), found.end(), [](const PlaceholderToken& a, const PlaceholderToken& b) {
        return a.start != b.start ? a.start < b.start : a.length > b.length;
    });
    QList<PlaceholderToken> tokens;
    for (const PlaceholderToken& token : found) {
        if (tokens.isEmpty() || token.start >= tokens.last().start + tokens.last().length)
            tokens << token;
    }
    return tokens;
}
