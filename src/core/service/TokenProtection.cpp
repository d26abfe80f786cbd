/*
 * Converts a source string into markup that a translation service can translate, and converts the
 * service's answer back. protectText gets the spans to keep from serviceTokens: placeholders,
 * character entities and accelerators. It swaps each span for an inert <x id="n"/> element,
 * escapes the rest, and records the blanks and a lone accelerator in a ProtectedText. restoreText
 * reads the returned markup into pieces with readPieces and lets elementProblem reject lost,
 * doubled, unknown or reordered elements. It then substitutes the recorded token texts, trims the
 * service's blanks, and reinserts the accelerator and the source's own blanks. unescapeMarkup
 * turns the service's text runs back into characters.
 */
#include "core/service/TokenProtection.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace {

// Only &, < and > are escaped, which is enough for text between elements. The markup built here
// never puts service text inside an attribute. For example, "a<b" becomes "a&lt;b".
QString escaped(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': result += u"&amp;"; break;
        case u'<': result += u"&lt;"; break;
        case u'>': result += u"&gt;"; break;
        default: result += c;
        }
    }
    return result;
}

bool hasLetter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// "%%" and pieces that begin with "%<digits>$" count as positioned, so "%s" is positionless and
// "%1$s" is not. Positionless pieces take their arguments in sequence, so their order must survive
// translation.
bool isPositionless(const QString& printfPiece)
{
    static const QRegularExpression positioned(QStringLiteral(R"(^%\d+\$)"));
    return printfPiece != u"%%" && !positioned.match(printfPiece).hasMatch();
}

qsizetype leadingSpaces(QStringView text)
{
    qsizetype count = 0;
    while (count < text.size() && text.at(count).isSpace())
        ++count;
    return count;
}

qsizetype trailingSpaces(QStringView text)
{
    qsizetype count = 0;
    // Counts from the end. For an all-blank text both counts equal the size, and the callers check
    // for this so that the same blanks are not counted twice.
    while (count < text.size() && text.at(text.size() - 1 - count).isSpace())
        ++count;
    return count;
}

// The word around `position` (letters and digits), for showing where an accelerator is.
QString wordAt(const QString& text, qsizetype position)
{
    // '&' counts as part of a word, so the word shown includes the accelerator. For "&File" at
    // position 1, start moves back to 0 and end moves to 5, giving "&File".
    auto inWord = [&text](qsizetype i) { return i >= 0 && i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == u'&'); };
    qsizetype start = position;
    while (inWord(start - 1))
        --start;
    qsizetype end = position;
    while (inWord(end))
        ++end;
    return text.mid(start, end - start);
}

// The translation as pieces: text of the service's, and elements.
struct Piece
{
    QString text;   // unescaped; empty for an element
    // -1 for a text piece; otherwise an index into ProtectedText::tokens, which elementProblem
    // checks before it is used.
    int element = -1;
};

// Reads the translated markup into pieces; the first markup that is not an
// inert element is returned in `foreign`.
QList<Piece> readPieces(const QString& markup, QString& foreign)
{
    // Any <...> without inner angle brackets is a tag. The text between tags is unescaped into
    // text pieces.
    static const QRegularExpression tag(QStringLiteral(R"(<[^<>]*>)"));
    // Accepts a double-quoted, single-quoted or unquoted id, with free whitespace and an optional
    // self-closing slash.
    static const QRegularExpression element(
        QStringLiteral(R"re(^<\s*x\s+id\s*=\s*(?:"(\d+)"|'(\d+)'|(\d+))\s*/?\s*>$)re"));
    static const QRegularExpression closing(QStringLiteral(R"(^<\s*/\s*x\s*>$)"));
    QList<Piece> pieces;
    qsizetype at = 0;
    auto tags = tag.globalMatch(markup);
    while (tags.hasNext()) {
        const QRegularExpressionMatch found = tags.next();
        if (found.capturedStart() > at)
            pieces << Piece{unescapeMarkup(QStringView(markup).mid(at, found.capturedStart() - at)), -1};
        at = found.capturedEnd();
        const QRegularExpressionMatch inert = element.match(found.captured());
        if (inert.hasMatch()) {
            // Exactly one of the three alternatives captured, so concatenating the groups yields
            // the digits.
            const QString number = inert.captured(1) + inert.captured(2) + inert.captured(3);
            // More than six digits maps to INT_MAX, so toInt never overflows and elementProblem
            // sees an index beyond the token list.
            pieces << Piece{QString(), number.size() > 6 ? INT_MAX : number.toInt()};
        } else if (!closing.match(found.captured()).hasMatch() && foreign.isEmpty()) {
            foreign = found.captured();
        }
    }
    // Text after the last tag, or the whole markup when it has no tag.
    if (at < markup.size())
        pieces << Piece{unescapeMarkup(QStringView(markup).mid(at)), -1};
    return pieces;
}

// Whether the tags, in this order, close only what they opened last; tags
// that close themselves and HTML's empty elements open nothing.
bool tagsNest(const QStringList& tags)
{
    // Group 1 holds the slash of a closing tag and group 2 the name. Names are lowercased, so the
    // comparison ignores case.
    static const QRegularExpression tagName(QStringLiteral(R"(^<(/?)([^\s/>]+))"));
    static const QStringList empty{"area", "base", "br", "col", "embed", "hr", "img", "input",
                                   "link", "meta", "param", "source", "track", "wbr"};
    QStringList open;
    for (const QString& tag : tags) {
        const QRegularExpressionMatch match = tagName.match(tag);
        const QString name = match.captured(2).toLower();
        if (!match.captured(1).isEmpty()) {
            // A closing tag must match the most recently opened name: "<b><i></b></i>" fails at
            // "</b>" because "i" is still open. Tags still open at the end do not fail the check.
            if (open.isEmpty() || open.takeLast() != name)
                return false;
        } else if (!tag.endsWith(u"/>") && !empty.contains(name)) {
            open << name;
        }
    }
    return true;
}

ServiceTextProblem problem(ServiceProblemKind kind, const QStringList& arguments = {})
{
    // The text index stays 0; the caller sets it.
    return ServiceTextProblem{0, kind, arguments};
}

// The elements that came back wrong, if any.
std::optional<ServiceTextProblem> elementProblem(const ProtectedText& sent, const QList<Piece>& pieces)
{
    // counts holds how often each element came back. order holds positionless printf elements in
    // returned order, and tags holds returned tag tokens in returned order.
    QList<int> counts(sent.tokens.size(), 0);
    QList<int> order;
    QStringList tags;
    for (const Piece& piece : pieces) {
        if (piece.element < 0)
            continue;
        if (piece.element >= sent.tokens.size())
            return problem(ServiceProblemKind::MarkupAdded, {QStringLiteral("<x id=\"%1\"/>").arg(piece.element)});
        ++counts[piece.element];
        if (sent.orderedTokens.contains(piece.element))
            order << piece.element;
        if (sent.kinds.at(piece.element) == PlaceholderKind::Tag)
            tags << sent.tokens.at(piece.element);
    }
    QStringList lost;
    QStringList doubled;
    for (int element = 0; element < counts.size(); ++element) {
        if (counts.at(element) == 0)
            lost << sent.tokens.at(element);
        else if (counts.at(element) > 1)
            doubled << sent.tokens.at(element);
    }
    // Problems are reported in a fixed precedence: lost before doubled before order.
    if (!lost.isEmpty())
        return problem(ServiceProblemKind::TokensLost, {lost.join(u' ')});
    if (!doubled.isEmpty())
        return problem(ServiceProblemKind::TokensDoubled, {doubled.join(u' ')});
    // orderedTokens were numbered in source order, so any descending pair means a swap. If
    // elements 0 ("%s") and 2 ("%d") return as 2, 0, the report is "%d %s".
    if (!std::is_sorted(order.begin(), order.end())) {
        QStringList pieces;
        for (const int element : order)
            pieces << sent.tokens.at(element);
        return problem(ServiceProblemKind::OrderChanged, {pieces.join(u' ')});
    }
    QStringList sourceTags;
    for (int element = 0; element < sent.tokens.size(); ++element) {
        if (sent.kinds.at(element) == PlaceholderKind::Tag)
            sourceTags << sent.tokens.at(element);
    }
    // Nesting is demanded only when the source's tags nested. Source tags that already did not
    // nest pass in any order.
    if (tagsNest(sourceTags) && !tagsNest(tags))
        return problem(ServiceProblemKind::OrderChanged, {tags.join(u' ')});
    return std::nullopt;
}

// Where the accelerator goes in the translation: before the letter it had
// in the source, where the translation has it, else before its first letter.
// `fromService` marks the characters that are not placeholders.
qsizetype acceleratorPlace(const QString& text, const QList<bool>& fromService, QChar letter)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only letters that came from the service qualify, so a letter inside a placeholder never
        // takes the accelerator. The comparison is case-folded: for letter 'S', "speichern"
        // matches at 0. Without any letter the result is -1.
        if (!fromService.at(i) || !text.at(i).isLetter())
            continue;
        if (text.at(i).toCaseFolded() == letter.toCaseFolded())
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

} // namespace

QList<ProtectedToken> serviceTokens(const QString& text)
{
    static const QRegularExpression entity(QStringLiteral("&(?:#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    // The check's own tokens come first, then entities, then accelerators; overlaps are resolved
    // after sorting.
    QList<ProtectedToken> found = protectedTokens(text);
    for (auto matches = entity.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        found << ProtectedToken{PlaceholderKind::Escape, match.capturedStart(), match.capturedLength()};
    }
    for (const qsizetype position : acceleratorPositions(text))
        found << ProtectedToken{PlaceholderKind::Accelerator, position, 1};
    // Where two overlap, the one that starts first wins (an entity inside a
    // tag's attributes belongs to the tag).
    std::sort(found.begin(), found.end(), [](const ProtectedToken& a, const ProtectedToken& b) {
        // Ties at one position put the longer token first, so the greedy pass below keeps it.
        return a.position != b.position ? a.position < b.position : a.length > b.length;
    });
    QList<ProtectedToken> tokens;
    for (const ProtectedToken& token : found) {
        // A token is kept only if it starts at or after the end of the last kept token.
        if (tokens.isEmpty() || token.position >= tokens.last().position + tokens.last().length)
            tokens << token;
    }
    return tokens;
}

ProtectedText protectText(const QString& text)
{
    ProtectedText sent;
    sent.source = text;
    const qsizetype begin = leadingSpaces(text);
    // For an all-blank text, end equals begin, so all of it goes to leadingBlanks and
    // trailingBlanks stays empty.
    const qsizetype end = begin == text.size() ? begin : text.size() - trailingSpaces(text);
    sent.leadingBlanks = text.left(begin);
    sent.trailingBlanks = text.mid(end);

    QList<ProtectedToken> tokens = serviceTokens(text);
    // A lone accelerator is taken out; where there are several, the
    // ampersands are no accelerators and go as they are.
    const auto accelerators = std::count_if(tokens.begin(), tokens.end(), [](const ProtectedToken& token) {
        return token.kind == PlaceholderKind::Accelerator;
    });
    for (const ProtectedToken& token : tokens) {
        // Only a single accelerator is recorded. With several, each '&' stays in the text and is
        // escaped to "&amp;" by addText.
        if (token.kind == PlaceholderKind::Accelerator && accelerators == 1)
            sent.accelerator = token.position;
    }
    tokens.removeIf([](const ProtectedToken& token) { return token.kind == PlaceholderKind::Accelerator; });

    QString service; // the text the service sees, to find its letters
    qsizetype at = begin;
    auto addText = [&](qsizetype upTo) {
        QString part = text.mid(at, upTo - at);
        // The recorded accelerator's '&' lies in a gap between kept tokens. It is cut from the
        // text, so the service sees "Save" for "&Save".
        if (sent.accelerator >= at && sent.accelerator < upTo)
            part.remove(sent.accelerator - at, 1);
        service += part;
        sent.markup += escaped(part);
    };
    for (const ProtectedToken& token : tokens) {
        addText(token.position);
        const QString piece = text.mid(token.position, token.length);
        if (token.kind == PlaceholderKind::Printf && isPositionless(piece))
            sent.orderedTokens << int(sent.tokens.size());
        sent.markup += QStringLiteral("<x id=\"%1\"/>").arg(sent.tokens.size());
        sent.tokens << piece;
        sent.kinds << token.kind;
        at = token.position + token.length;
    }
    // The tail stops at end, so the trailing blanks stay out of the markup just as the leading
    // ones did.
    addText(end);
    // Only the service text counts; a text made of placeholders alone has nothing to translate.
    sent.hasLetters = hasLetter(service);
    return sent;
}

RestoredText restoreText(const ProtectedText& sent, const QString& translatedMarkup)
{
    QString foreign;
    const QList<Piece> pieces = readPieces(translatedMarkup, foreign);
    // Foreign markup is checked before the elements, so it is reported even when elements are also
    // wrong.
    if (!foreign.isEmpty())
        return {std::nullopt, problem(ServiceProblemKind::MarkupAdded, {foreign})};
    if (const auto wrong = elementProblem(sent, pieces))
        return {std::nullopt, wrong};

    QString text;
    QList<bool> fromService;
    for (const Piece& piece : pieces) {
        // Each element is replaced by the exact source text of its token, and fromService marks
        // its characters false.
        const QString& part = piece.element < 0 ? piece.text : sent.tokens.at(piece.element);
        text += part;
        fromService.append(QList<bool>(part.size(), piece.element < 0));
    }
    // Any CR, LF or Unicode line or paragraph separator in the rebuilt text keeps the source text.
    if (text.contains(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"))))
        return {std::nullopt, problem(ServiceProblemKind::LineBreak)};
    // Placeholders are never blanks, so the blanks cut off are the service's.
    const qsizetype begin = leadingSpaces(text);
    // When the text is all blanks, begin equals the size and the length becomes 0.
    const qsizetype length = text.size() - begin - (begin == text.size() ? 0 : trailingSpaces(text));
    text = text.mid(begin, length);
    // Cut the same way so that fromService stays index-aligned with text for acceleratorPlace.
    fromService = fromService.mid(begin, length);

    std::optional<ServiceTextProblem> moved;
    if (sent.accelerator >= 0) {
        // The character after the source's '&' is the accelerator letter. protectText only records
        // an '&' that serviceTokens took as an accelerator.
        const QChar letter = sent.source.at(sent.accelerator + 1);
        const QString before = wordAt(sent.source, sent.accelerator + 1);
        const qsizetype place = acceleratorPlace(text, fromService, letter);
        if (place < 0)
            return {std::nullopt, problem(ServiceProblemKind::AcceleratorLost, {before})};
        text.insert(place, u'&');
        // The translation is still used when the letter differs, but AcceleratorMoved reports the
        // old and the new word.
        if (text.at(place + 1).toCaseFolded() != letter.toCaseFolded())
            moved = problem(ServiceProblemKind::AcceleratorMoved, {before, wordAt(text, place + 1)});
    }
    // The source's own blanks replace the service's, which were trimmed above.
    return {sent.leadingBlanks + text + sent.trailingBlanks, moved};
}

QString unescapeMarkup(QStringView markup)
{
    // Digit counts are capped so each numeric value fits in char32_t. Named references are limited
    // to these six.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|lt|gt|amp|quot|apos|nbsp);"));
    QString text;
    qsizetype at = 0;
    const QString whole = markup.toString();
    auto references = reference.globalMatch(whole);
    while (references.hasNext()) {
        const QRegularExpressionMatch found = references.next();
        text += QStringView(whole).mid(at, found.capturedStart() - at);
        at = found.capturedEnd();
        const QString name = found.captured(1);
        char32_t character = 0;
        // "#x" and "#X" both mean hexadecimal: "&#x41;" and "&#65;" both give 'A'.
        if (name.startsWith(u"#x", Qt::CaseInsensitive))
            character = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            character = name.mid(1).toUInt();
        else
            character = name == u"lt" ? U'<' : name == u"gt" ? U'>' : name == u"amp" ? U'&' : name == u"quot" ? U'"'
                      : name == u"apos" ? U'\'' : U'\u00A0';
        // Zero, values above U+10FFFF and UTF-16 surrogate code points are not characters, so such
        // references stay as written.
        if (character == 0 || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
            text += found.captured(); // no character: left as written
        else
            text += QString::fromUcs4(&character, 1);
    }
    text += QStringView(whole).mid(at);
    return text;
}
