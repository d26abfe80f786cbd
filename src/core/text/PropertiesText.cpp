#include "core/text/PropertiesText.h"

namespace {

// The blanks Java skips around a key and before a value.
bool isPropertiesBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f';
}

// Either letter case counts; any other character gives -1, which unicodeEscape takes as no escape
// at all.
int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The code unit of "\uXXXX" whose four digits start at `at`, or -1.
int unicodeEscape(QStringView written, qsizetype at)
{
    if (at + 4 > written.size())
        return -1;
    int code = 0;
    for (const QChar c : written.sliced(at, 4)) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return -1;
        // For "00e9" the code goes 0, 0, 14 and then 14 * 16 + 9 = 233, the code unit of "é".
        code = code * 16 + digit;
    }
    return code;
}

// The text with Java's escapes read.
QString readEscapes(QStringView written)
{
    QString text;
    text.reserve(written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written.at(i);
        // A backslash as the last character has nothing to escape and is kept, which is how a
        // continuation backslash stays as written.
        if (c != u'\\' || i + 1 == written.size()) {
            text += c;
            continue;
        }
        const QChar escaped = written.at(++i);
        switch (escaped.unicode()) {
        case u't': text += u'\t'; break;
        case u'n': text += u'\n'; break;
        case u'r': text += u'\r'; break;
        case u'f': text += u'\f'; break;
        case u'u':
            if (const int code = unicodeEscape(written, i + 1); code >= 0) {
                text += QChar(char16_t(code));
                // Passes the four digits; the loop's own increment then moves beyond the last of
                // them.
                i += 4;
            } else {
                text += u'\\';
                text += escaped;
            }
            break;
        // Any other escaped character stands for itself, so "\:" gives ":" and "\\" gives one
        // backslash.
        default: text += escaped;
        }
    }
    return text;
}

} // namespace

TextFormat textFormatOfFile(const QString& path)
{
    return path.endsWith(QLatin1String(".properties"), Qt::CaseInsensitive) ? TextFormat::JavaProperties
                                                                             : TextFormat::Plain;
}

QString readPropertiesValue(QStringView written)
{
    qsizetype start = 0;
    while (start < written.size() && isPropertiesBlank(written.at(start)))
        ++start;
    return readEscapes(written.sliced(start));
}

QString readPropertiesKey(QStringView written)
{
    qsizetype end = written.size();
    // A blank before the separator ends the key, unless a backslash escapes it.
    while (end > 0 && isPropertiesBlank(written.at(end - 1)) && !(end > 1 && written.at(end - 2) == u'\\'))
        --end;
    // The key's leading blanks go in readPropertiesValue, together with its escapes.
    return readPropertiesValue(written.first(end));
}

qsizetype propertiesSeparatorAt(QStringView line, QStringView separator)
{
    if (separator.isEmpty())
        return -1;
    // A backslash makes the loop pass the character after it, so in "a\=b=c" the "=" at index 2 is
    // passed over and index 4 is returned.
    for (qsizetype i = 0; i + separator.size() <= line.size(); ++i) {
        if (line.at(i) == u'\\') {
            ++i; // the escaped character belongs to the key
            continue;
        }
        if (line.sliced(i).startsWith(separator))
            return i;
    }
    return -1;
}

bool isPropertiesComment(QStringView line)
{
    for (const QChar c : line) {
        if (!isPropertiesBlank(c))
            return c == u'#' || c == u'!';
    }
    // An empty line, or one of blanks only, is not a comment.
    return false;
}
