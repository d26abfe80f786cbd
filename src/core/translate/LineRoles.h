#pragma once

#include <QLocale>
#include <QString>
#include <array>

// Whether a text reads as a number, which the extraction leaves untranslated:
// a whole 32-bit number (leading blanks, a sign, decimal digits, or
// hexadecimal digits after "$", "x", "X", "0x", "0X"), or a floating-point
// number in the given locale's format (its decimal separator, an optional
// exponent, no group separators).
class NumberTest
{
public:
    explicit NumberTest(const QLocale& locale);
    bool isNumber(QStringView text) const;
    bool isNumber(QByteArrayView utf8) const; // the same for valid UTF-8

private:
    bool hasOnlyNumberCharacters(QStringView text, bool& decimalDigit) const;
    bool isNumberCharacter(char16_t c) const;
    bool isLocaleCharacter(char16_t c) const;

    QLocale m_locale;
    QString m_localeCharacters; // decimal separator, signs and exponent of the locale
    std::array<bool, 128> m_asciiInNumbers{}; // the ASCII characters a number may hold
};

// What the extraction does with a line, tested in this order.
enum class LineRole {
    Leading,     // one of the leading lines
    Start,       // begins with the start prefix
    Plain,       // holds no separator
    EmptyText,   // nothing after the separator
    Number,      // its text reads as a number
    Translatable // its text is replaced by a marker
};

struct LineClass
{
    LineRole role = LineRole::Plain;
    qsizetype headLength = 0; // for a line with a separator: up to and including its first character
};

// The roles of the lines of one extraction. The head of a line is everything up
// to and including the first character of the first separator; the text is the
// rest, untrimmed (with a longer separator, the rest of it belongs to the text).
// The number format is that of `locale`: the program passes QLocale(), the
// user's format unless the program has set another.
class LineRoles
{
public:
    LineRoles(qsizetype leadingLines, const QString& separator, const QString& startPrefix,
              const QLocale& locale = QLocale());

    LineClass classify(qsizetype index, QStringView line) const;

    // The same for a line of valid UTF-8, with the head length in bytes; it
    // gives what classify() gives for the decoded line. Only where
    // classifiesUtf8() holds: a separator or a prefix with a character
    // outside the Basic Multilingual Plane may be cut inside it.
    LineClass classify(qsizetype index, QByteArrayView utf8Line) const;
    bool classifiesUtf8() const { return m_classifiesUtf8; }

private:
    template <typename View>
    LineClass classifyText(View text, qsizetype headLength) const;

    qsizetype m_leadingLines;
    QString m_separator;
    QString m_startPrefix;
    QByteArray m_separatorUtf8;
    QByteArray m_startPrefixUtf8;
    qsizetype m_separatorHeadBytes = 0; // UTF-8 length of the separator's first character
    bool m_classifiesUtf8 = false;
    NumberTest m_numbers;
};
