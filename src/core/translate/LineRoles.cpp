#include "core/translate/LineRoles.h"

#include "core/text/IntegerText.h"
#include "core/text/TextEncoding.h"

namespace {

// A prefix of one character is the common case, tested on every line.
template <typename View, typename Text>
bool startsWithPrefix(View line, const Text& prefix)
{
    if (prefix.size() == 1)
        return !line.isEmpty() && line.front() == prefix.front();
    return line.startsWith(prefix);
}

// An empty separator occurs nowhere, so that no line is split at position 0.
template <typename View, typename Text>
qsizetype findSeparator(View line, const Text& separator)
{
    if (separator.size() == 1)
        return line.indexOf(separator.front());
    if (separator.isEmpty())
        return -1;
    return line.indexOf(separator);
}

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool hasSurrogate(QStringView text)
{
    for (const QChar c : text) {
        if (c.isSurrogate())
            return true;
    }
    return false;
}

// The conversion with the system's locale asks the system for its number
// symbols on every call, which costs more than the conversion itself. A
// locale of the same name with the very same symbols converts alike without
// asking; where the user has changed a symbol, the system's locale stays.
QLocale convertingLocale(const QLocale& locale)
{
    const QLocale named(locale.name());
    const bool sameSymbols = named.decimalPoint() == locale.decimalPoint()
        && named.groupSeparator() == locale.groupSeparator() && named.negativeSign() == locale.negativeSign()
        && named.positiveSign() == locale.positiveSign() && named.exponential() == locale.exponential()
        && named.zeroDigit() == locale.zeroDigit();
    return sameSymbols ? named : locale;
}

} // namespace

NumberTest::NumberTest(const QLocale& locale)
    : m_locale(convertingLocale(locale)),
      m_localeCharacters(locale.decimalPoint() + locale.negativeSign() + locale.positiveSign()
                         + locale.exponential())
{
    m_locale.setNumberOptions(QLocale::RejectGroupSeparator);
    for (char16_t c = 0; c < m_asciiInNumbers.size(); ++c)
        m_asciiInNumbers[c] = isHexDigit(c) || isNumberCharacter(c);
}

bool NumberTest::isLocaleCharacter(char16_t c) const
{
    for (const QChar localeCharacter : m_localeCharacters) {
        if (localeCharacter.unicode() == c)
            return true;
    }
    return false;
}

bool NumberTest::isNumber(QStringView text) const
{
    bool decimalDigit = false;
    if (!hasOnlyNumberCharacters(text, decimalDigit))
        return false;
    if (parseInteger(text))
        return true;
    // Every floating-point number has a decimal digit. The conversion asks the
    // system for the user's format each time, so texts such as "Add" skip it.
    bool ok = false;
    if (decimalDigit)
        m_locale.toDouble(text, &ok);
    return ok;
}

// A letter in the first bytes rules out almost every text; only the few
// texts that may be numbers are decoded for the full test.
bool NumberTest::isNumber(QByteArrayView utf8) const
{
    for (const char byte : utf8) {
        const auto c = uchar(byte);
        if (c < 0x80 && !m_asciiInNumbers[c])
            return false;
    }
    return isNumber(decodeKeepingMarks(utf8, QStringConverter::Utf8));
}

bool NumberTest::isNumberCharacter(char16_t c) const
{
    return c == u' ' || c == u'\t' || c == u'+' || c == u'-' || c == u'$' || c == u'x' || c == u'X'
        || isLocaleCharacter(c);
}

// Almost every text holds a letter that no number can hold; this test rules it
// out cheaply before the conversions run. It also keeps out words like "inf"
// and "nan" that the floating-point conversion would accept.
bool NumberTest::hasOnlyNumberCharacters(QStringView text, bool& decimalDigit) const
{
    bool digit = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (isHexDigit(u)) {
            digit = true;
            decimalDigit = decimalDigit || u <= u'9';
            continue;
        }
        if (u < 0x80 ? !m_asciiInNumbers[u] : !isLocaleCharacter(u))
            return false;
    }
    return digit;
}

LineRoles::LineRoles(qsizetype leadingLines, const QString& separator, const QString& startPrefix,
                     const QLocale& locale)
    : m_leadingLines(leadingLines),
      m_separator(separator),
      m_startPrefix(startPrefix),
      m_separatorUtf8(separator.toUtf8()),
      m_startPrefixUtf8(startPrefix.toUtf8()),
      m_classifiesUtf8(!hasSurrogate(separator) && !hasSurrogate(startPrefix)),
      m_numbers(locale)
{
    if (!separator.isEmpty())
        m_separatorHeadBytes = separator.first(1).toUtf8().size();
}

LineClass LineRoles::classify(qsizetype index, QStringView line) const
{
    if (index < m_leadingLines)
        return {LineRole::Leading, 0};
    if (!m_startPrefix.isEmpty() && startsWithPrefix(line, m_startPrefix))
        return {LineRole::Start, 0};
    const qsizetype separator = findSeparator(line, m_separator);
    if (separator < 0)
        return {LineRole::Plain, 0};
    return classifyText(line.sliced(separator + 1), separator + 1);
}

LineClass LineRoles::classify(qsizetype index, QByteArrayView utf8Line) const
{
    if (index < m_leadingLines)
        return {LineRole::Leading, 0};
    if (!m_startPrefixUtf8.isEmpty() && startsWithPrefix(utf8Line, m_startPrefixUtf8))
        return {LineRole::Start, 0};
    const qsizetype separator = findSeparator(utf8Line, m_separatorUtf8);
    if (separator < 0)
        return {LineRole::Plain, 0};
    const qsizetype head = separator + m_separatorHeadBytes;
    return classifyText(utf8Line.sliced(head), head);
}

template <typename View>
LineClass LineRoles::classifyText(View text, qsizetype headLength) const
{
    if (text.isEmpty())
        return {LineRole::EmptyText, headLength};
    if (m_numbers.isNumber(text))
        return {LineRole::Number, headLength};
    return {LineRole::Translatable, headLength};
}
