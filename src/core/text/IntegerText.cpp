/*
 * Parses whole 32-bit integers and leading decimal numbers from text. parseInteger moves one index
 * past blanks, sign and base prefix, then adds up the digits in 64 bits, so an overflow is caught
 * before the value is narrowed.
 */
#include "core/text/IntegerText.h"

#include <limits>

namespace {

// Gives the character's value as a hexadecimal digit, or -1; the caller rejects digits at or above
// its base, so "a" fails in decimal.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

std::optional<qint32> parseInteger(QStringView text)
{
    qsizetype i = 0;
    // Only spaces are skipped, not tabs.
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == u'0'
               && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // An empty text, or a sign or prefix with no digit after it such as "-" or "$", gives nothing.
    if (i >= text.size())
        return std::nullopt;

    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so anything above 0xFFFFFFFF fails at once and the 64-bit
        // value cannot overflow.
        if (value > qint64(std::numeric_limits<quint32>::max()))
            return std::nullopt;
    }
    if (base == 10) {
        const qint64 limit = negative ? qint64(std::numeric_limits<qint32>::max()) + 1
                                      : qint64(std::numeric_limits<qint32>::max());
        // Example: "2147483648" fails, but "-2147483648" gives the smallest qint32.
        if (value > limit)
            return std::nullopt;
        return qint32(negative ? -value : value);
    }
    // Hexadecimal digits give the 32-bit pattern, so $FFFFFFFF reads as -1; a
    // sign negates the pattern in 32 bits, so -$80000000 stays the smallest number.
    const auto pattern = quint32(value);
    return qint32(negative ? 0u - pattern : pattern);
}

qint64 leadingNumber(QStringView text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        // The check comes before each digit, so the value can pass the qint32 maximum by one step:
        // "99999999999" gives 9999999999, its first ten digits.
        if (c < u'0' || c > u'9' || value > std::numeric_limits<qint32>::max())
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}
