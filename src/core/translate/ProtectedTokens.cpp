/*
 * Finds the parts of a text that a translation must keep, in one scan from left to right. At each
 * position, tokenLength looks at the character and calls the reader for that kind, which returns
 * the token's length or 0. A "%" tries printf first, then Qt, then "%n". A token that is found is
 * recorded and skipped whole, so tokens never overlap, and a position that no reader accepts is
 * passed over by one character.
 */
#include "core/translate/ProtectedTokens.h"

#include <algorithm>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isOneOf(QChar c, QStringView characters)
{
    return std::any_of(characters.begin(), characters.end(), [c](QChar one) { return one == c; });
}

bool isAt(QStringView text, qsizetype at, QChar c)
{
    return at < text.size() && text.at(at) == c;
}

// The end of the run of `accepted` characters that starts at `at`.
template <typename Accepts>
qsizetype skipWhile(QStringView text, qsizetype at, Accepts accepted)
{
    while (at < text.size() && accepted(text.at(at)))
        ++at;
    return at;
}

qsizetype skipDigits(QStringView text, qsizetype at)
{
    return skipWhile(text, at, isAsciiDigit);
}

qsizetype skipBlanks(QStringView text, qsizetype at)
{
    return skipWhile(text, at, [](QChar c) { return c.isSpace(); });
}

// Each reader below gives the length of its token at `at`, or 0.

// A width or a precision: digits or "*".
qsizetype skipCount(QStringView text, qsizetype at)
{
    // A "*" stands alone; otherwise the end of the digits, which is `at` itself when there are
    // none, so the count is optional.
    return isAt(text, at, u'*') ? at + 1 : skipDigits(text, at);
}

qsizetype printfLength(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    if (isAt(text, i, u'%'))
        return 2;
    const qsizetype position = skipDigits(text, i);
    // Digits count as an argument position only when "$" follows; otherwise they are left to be
    // read as the width, as in "%10s".
    if (position > i && isAt(text, position, u'$'))
        i = position + 1;
    i = skipWhile(text, i, [](QChar c) { return isOneOf(c, u"-+#0"); });
    i = skipCount(text, i);
    if (isAt(text, i, u'.'))
        i = skipCount(text, i + 1);
    const QStringView rest = text.sliced(i);
    if (rest.startsWith(u"hh") || rest.startsWith(u"ll"))
        i += 2;
    else if (!rest.isEmpty() && isOneOf(rest.front(), u"hlLzjt"))
        i += 1;
    // Every earlier part is optional, so "%s" reaches this point with i = at + 1; without a
    // conversion letter there is no printf token, and the caller tries Qt next.
    if (i >= text.size() || !isOneOf(text.at(i), u"diouxXeEfFgGaAcsp"))
        return 0;
    ++i;
    // "%0-Format" and "100%off" are no conversions: the letter must end a word.
    if (i < text.size() && isAsciiLetter(text.at(i)))
        return 0;
    return i - at;
}

qsizetype qtLength(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    if (isAt(text, i, u'L'))
        ++i;
    const qsizetype end = skipDigits(text, i);
    // Only one or two digits, with no "$" after them: "%12" gives 3, while "%123" and a bare "%"
    // give 0.
    if (end == i || end - i > 2 || isAt(text, end, u'$'))
        return 0;
    return end - at;
}

qsizetype percentLength(QStringView text, qsizetype at, PlaceholderKind& kind)
{
    if (const qsizetype length = printfLength(text, at)) {
        kind = PlaceholderKind::Printf;
        return length;
    }
    if (const qsizetype length = qtLength(text, at)) {
        kind = PlaceholderKind::Qt;
        return length;
    }
    kind = PlaceholderKind::Escape;
    // When neither reader matches, "%n" counts as an escape, a written line break; a "%" before
    // anything else is no token.
    return isAt(text, at + 1, u'n') ? 2 : 0;
}

qsizetype escapeLength(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && isOneOf(text.at(at + 1), u"ntr\"'\\") ? 2 : 0;
}

bool isBraceNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'-';
}

qsizetype braceLength(QStringView text, qsizetype at)
{
    qsizetype i = skipWhile(text, at + 1, isBraceNameCharacter);
    if (i == at + 1)
        return 0;
    // After "," or ":" anything but another brace may follow, as in "{0,number}"; a "{" inside
    // ends the run without a "}", so no token is found.
    if (isAt(text, i, u',') || isAt(text, i, u':'))
        i = skipWhile(text, i, [](QChar c) { return c != u'{' && c != u'}'; });
    return isAt(text, i, u'}') ? i + 1 - at : 0;
}

bool isTagNameCharacter(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || isOneOf(c, u"_:.-");
}

qsizetype tagLength(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    if (isAt(text, i, u'/'))
        ++i;
    if (i >= text.size() || !isAsciiLetter(text.at(i)))
        return 0;
    const qsizetype nameEnd = skipWhile(text, i + 1, isTagNameCharacter);
    i = skipBlanks(text, nameEnd);
    // A name followed only by blanks and then ">" or "/>" is a tag: "<b>", "</b >", "<br/>".
    if (isAt(text, i, u'>'))
        return i + 1 - at;
    if (isAt(text, i, u'/') && isAt(text, i + 1, u'>'))
        return i + 2 - at;
    // Otherwise only an attribute makes it a tag: a blank, a name and "=".
    // "<Current Settings>" is prose.
    const qsizetype attributeEnd = skipWhile(text, i, isTagNameCharacter);
    // No blank after the name, no attribute name, or an attribute name that starts with a digit
    // means prose; text.at(i) is in range here because the attribute run is not empty.
    if (i == nameEnd || attributeEnd == i || isAsciiDigit(text.at(i)))
        return 0;
    i = skipBlanks(text, attributeEnd);
    if (!isAt(text, i, u'='))
        return 0;
    // Attribute values run to the first ">"; a "<" before it stops the run, and then the text is
    // no tag.
    i = skipWhile(text, i, [](QChar c) { return c != u'<' && c != u'>'; });
    return isAt(text, i, u'>') ? i + 1 - at : 0;
}

qsizetype markerLength(QStringView text, qsizetype at)
{
    const qsizetype end = skipDigits(text, at + 1);
    // At least one digit is needed between the two "#": "#12#" gives 4, "##" gives 0.
    return end > at + 1 && isAt(text, end, u'#') ? end + 1 - at : 0;
}

// The length of the token that starts at `at`, with its kind; 0 when none does.
qsizetype tokenLength(QStringView text, qsizetype at, PlaceholderKind& kind)
{
    switch (text.at(at).unicode()) {
    case u'%':
        return percentLength(text, at, kind);
    case u'\\':
        kind = PlaceholderKind::Escape;
        return escapeLength(text, at);
    case u'{':
        kind = PlaceholderKind::Brace;
        return braceLength(text, at);
    case u'<':
        kind = PlaceholderKind::Tag;
        return tagLength(text, at);
    case u'#':
        kind = PlaceholderKind::Marker;
        return markerLength(text, at);
    default:
        return 0;
    }
}

} // namespace

QList<ProtectedToken> protectedTokens(QStringView text)
{
    QList<ProtectedToken> tokens;
    qsizetype at = 0;
    while (at < text.size()) {
        // A nonzero length always comes with a kind set by tokenLength; this starting value goes
        // only with a length of 0, which is skipped.
        PlaceholderKind kind = PlaceholderKind::Printf;
        const qsizetype length = tokenLength(text, at, kind);
        if (length == 0) {
            ++at;
            continue;
        }
        tokens.append({kind, at, length});
        at += length;
    }
    return tokens;
}
