#include "core/translate/LineRoles.h"

#include "core/text/IntegerText.h"

namespace {

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

NumberTest::NumberTest(const QLocale& locale)
    : m_locale(locale),
      m_localeCharacters(locale.decimalPoint() + locale.negativeSign() + locale.positiveSign()
                         + locale.exponential())
{
    m_locale.setNumberOptions(QLocale::RejectGroupSeparator);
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
    if (!hasOnlyNumberCharacters(text))
        return false;
    if (parseInteger(text))
        return true;
    bool ok = false;
    m_locale.toDouble(text, &ok);
    return ok;
}

// Almost every text holds a letter that no number can hold; this test rules it
// out cheaply before the conversions run. It also keeps out words like "inf"
// and "nan" that the floating-point conversion would accept.
bool NumberTest::hasOnlyNumberCharacters(QStringView text) const
{
    bool digit = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (isHexDigit(u)) {
            digit = true;
            continue;
        }
        const bool numberCharacter = u == u' ' || u == u'\t' || u == u'+' || u == u'-' || u == u'$' || u == u'x'
            || u == u'X' || isLocaleCharacter(u);
        if (!numberCharacter)
            return false;
    }
    return digit;
}

LineRoles::LineRoles(qsizetype leadingLines, const QString& separator, const QString& startPrefix,
                     const QLocale& locale)
    : m_leadingLines(leadingLines), m_separator(separator), m_startPrefix(startPrefix), m_numbers(locale)
{
}

LineClass LineRoles::classify(qsizetype index, QStringView line) const
{
    if (index < m_leadingLines)
        return {LineRole::Leading, 0};
    if (!m_startPrefix.isEmpty() && startsWithPrefix(line))
        return {LineRole::Start, 0};
    const qsizetype separator = findSeparator(line);
    if (separator < 0)
        return {LineRole::Plain, 0};
    const qsizetype head = separator + 1;
    const QStringView text = line.sliced(head);
    if (text.isEmpty())
        return {LineRole::EmptyText, head};
    if (m_numbers.isNumber(text))
        return {LineRole::Number, head};
    return {LineRole::Translatable, head};
}

bool LineRoles::startsWithPrefix(QStringView line) const
{
    if (m_startPrefix.size() == 1) // the common case, tested on every line
        return !line.isEmpty() && line.front() == m_startPrefix.front();
    return line.startsWith(m_startPrefix);
}

// An empty separator occurs nowhere, so that no line is split at position 0.
qsizetype LineRoles::findSeparator(QStringView line) const
{
    if (m_separator.size() == 1)
        return line.indexOf(m_separator.front());
    if (m_separator.isEmpty())
        return -1;
    return line.indexOf(m_separator);
}
