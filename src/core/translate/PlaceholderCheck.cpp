#include "core/translate/PlaceholderCheck.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// A translation identical to its source counts as forgotten only when this
// many characters are left once its tokens are taken out; short texts such as
// "OK", a name or "Position %1$s in %2$s" are often the same in both.
constexpr qsizetype kUntranslatedLength = 20;

// The kinds compared as lists of pieces, in the order they are reported.
constexpr std::array kPieceKinds{PlaceholderKind::Printf, PlaceholderKind::Qt,  PlaceholderKind::Brace,
                                 PlaceholderKind::Escape, PlaceholderKind::Tag, PlaceholderKind::Marker};

// The pieces of a text by kind, in their order in the text: views into the
// text, and into `tags` for tags, which are compared by a form of their own.
// A line may hold many thousands, so they are not copied one by one.
struct Pieces
{
    std::array<QList<QStringView>, size_t(PlaceholderKind::Key) + 1> byKind;
    QStringList tags; // their data stays in place when the list grows
};

// A tag counts by its name and form only; translators rightly change the
// values of attributes such as title="...".
QString tagPiece(QStringView tag)
{
    const bool closing = tag.at(1) == u'/';
    qsizetype nameEnd = closing ? 2 : 1;
    while (nameEnd < tag.size() && !tag.at(nameEnd).isSpace() && tag.at(nameEnd) != u'>' && tag.at(nameEnd) != u'/')
        ++nameEnd;
    const QStringView name = tag.sliced(closing ? 2 : 1, nameEnd - (closing ? 2 : 1));
    const bool selfClosing = tag.at(tag.size() - 2) == u'/';
    return QLatin1String(closing ? "</" : "<") + name.toString().toLower() + QLatin1String(selfClosing ? "/>" : ">");
}

// Collects the pieces of `text`, also those in the attribute values of its tags.
void collectPieces(QStringView text, Pieces& pieces)
{
    for (const ProtectedToken& token : protectedTokens(text)) {
        const QStringView written = text.sliced(token.position, token.length);
        QList<QStringView>& ofKind = pieces.byKind[size_t(token.kind)];
        if (token.kind != PlaceholderKind::Tag) {
            ofKind << written;
            continue;
        }
        pieces.tags << tagPiece(written);
        ofKind << QStringView(pieces.tags.constLast());
        collectPieces(written.sliced(1, written.size() - 2), pieces);
    }
}

// The entries of `from` that `other` lacks, counting repeats, in the order of
// `from`, joined by blanks; in one pass over each, as a line may hold many
// thousands.
QString without(const QList<QStringView>& from, const QList<QStringView>& other)
{
    QHash<QStringView, qsizetype> unmatched;
    for (const QStringView piece : other)
        ++unmatched[piece];
    QString rest;
    for (const QStringView piece : from) {
        const auto match = unmatched.find(piece);
        if (match != unmatched.end() && *match > 0) {
            --*match;
            continue;
        }
        if (!rest.isEmpty())
            rest += u' ';
        rest += piece;
    }
    return rest;
}

// The pieces of one kind that the translation lacks or adds, if any.
std::optional<PlaceholderProblem> pieceProblem(PlaceholderKind kind, const QList<QStringView>& source,
                                               const QList<QStringView>& translation)
{
    // Most translations keep their pieces in order.
    if (source == translation)
        return std::nullopt;
    const QString missing = without(source, translation);
    const QString extra = without(translation, source);
    if (missing.isEmpty() && extra.isEmpty())
        return std::nullopt;
    if (extra.isEmpty())
        return PlaceholderProblem{kind, ProblemDetail::Missing, {missing}};
    if (missing.isEmpty())
        return PlaceholderProblem{kind, ProblemDetail::Extra, {extra}};
    return PlaceholderProblem{kind, ProblemDetail::MissingAndExtra, {missing, extra}};
}

int acceleratorCount(const QString& text)
{
    return int(acceleratorPositions(text).size());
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

// Whether a text is long enough and wordy enough that leaving it as it was
// is a slip: what its tokens leave holds a letter and is long enough.
bool needsTranslation(const QString& text)
{
    QString words;
    qsizetype from = 0;
    for (const ProtectedToken& token : protectedTokens(text)) {
        words += QStringView(text).sliced(from, token.position - from);
        from = token.position + token.length;
    }
    words += QStringView(text).sliced(from);
    words = words.simplified();
    return words.size() >= kUntranslatedLength && std::any_of(words.cbegin(), words.cend(), [](QChar c) {
               return c.isLetter();
           });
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
    case PlaceholderKind::Empty: return QStringLiteral("empty");
    case PlaceholderKind::Key: return QStringLiteral("key");
    case PlaceholderKind::Service: return QStringLiteral("service");
    }
    return {};
}

QList<PlaceholderProblem> checkTranslation(const QString& source, const QString& translation)
{
    if (translation.trimmed().isEmpty() && !source.trimmed().isEmpty())
        return {{PlaceholderKind::Empty, ProblemDetail::Empty, {}}};
    QList<PlaceholderProblem> problems;
    Pieces sourcePieces;
    Pieces translationPieces;
    collectPieces(source, sourcePieces);
    collectPieces(translation, translationPieces);
    for (const PlaceholderKind kind : kPieceKinds) {
        if (const auto problem =
                pieceProblem(kind, sourcePieces.byKind[size_t(kind)], translationPieces.byKind[size_t(kind)]))
            problems << *problem;
    }
    const int sourceAccelerators = acceleratorCount(source);
    const int translationAccelerators = acceleratorCount(translation);
    if (sourceAccelerators == 1 && translationAccelerators != 1)
        problems << PlaceholderProblem{PlaceholderKind::Accelerator, ProblemDetail::Accelerators,
                                       {QString::number(translationAccelerators)}};
    checkBlanks(source, translation, problems);
    if (translation == source && needsTranslation(source))
        problems << PlaceholderProblem{PlaceholderKind::Untranslated, ProblemDetail::SameAsSource, {}};
    return problems;
}

QList<qsizetype> acceleratorPositions(const QString& text)
{
    static const QRegularExpression accelerator(QStringLiteral(R"((?<!&)&(?!&|#?\w+;)(?=\w))"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression doubled(QStringLiteral("&&"));
    QString rest = text;
    rest.replace(doubled, QStringLiteral("  "));
    QList<qsizetype> positions;
    for (auto matches = accelerator.globalMatch(rest); matches.hasNext();)
        positions << matches.next().capturedStart();
    return positions;
}
