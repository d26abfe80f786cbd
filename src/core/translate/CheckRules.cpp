/*
 * Adds Java .properties reading on top of LineRoles. classify corrects the roles' verdict for
 * comment lines and escaped separators. comparableText and comparableHead put texts and keys into
 * the form in which two files are compared. For plain files each method returns the roles' result,
 * or the text as written.
 */
#include "core/translate/CheckRules.h"

CheckRules::CheckRules(qsizetype leadingLines, const QString& separator, const QString& startPrefix,
                       TextFormat format)
    : m_roles(leadingLines, separator, startPrefix), m_separator(separator), m_format(format)
{
}

LineClass CheckRules::classify(qsizetype index, QStringView line) const
{
    const LineClass lineClass = m_roles.classify(index, line);
    // A line the roles see without a head needs no correction, even in a .properties file.
    if (m_format != TextFormat::JavaProperties || lineClass.headLength == 0)
        return lineClass;
    if (isPropertiesComment(line))
        return {LineRole::Start, 0};
    const qsizetype separator = propertiesSeparatorAt(line, m_separator);
    if (separator < 0)
        return {LineRole::Plain, 0};
    // When the head ends one character past the unescaped separator, the roles found the same
    // separator Java does.
    if (separator + 1 == lineClass.headLength)
        return lineClass;
    // The key holds an escaped separator: the roles judge the line as if its
    // key held no separator at all. No separator holds the non-character U+FFFF.
    const QString keyMasked = QString(separator, QChar(0xFFFF)) + line.sliced(separator);
    // With ":" as the separator, "a\:b:c" has its first four characters masked, so the roles find
    // their separator at index 4.
    return m_roles.classify(index, keyMasked);
}

QString CheckRules::comparableText(QStringView text) const
{
    if (m_format != TextFormat::JavaProperties)
        return text.toString();
    const QString read = readPropertiesValue(text);
    QString comparable;
    comparable.reserve(read.size());
    for (const QChar c : read) {
        switch (c.unicode()) {
        case u'\n': comparable += QLatin1String("\\n"); break;
        case u'\t': comparable += QLatin1String("\\t"); break;
        case u'\r': comparable += QLatin1String("\\r"); break;
        // The backslash gets an escape of its own, so a literal backslash followed by "n" cannot
        // be mistaken for a read line break.
        case u'\\': comparable += QLatin1String("\\\\"); break;
        default: comparable += c;
        }
    }
    return comparable;
}

QString CheckRules::comparableHead(QStringView line, const LineClass& lineClass) const
{
    const QStringView head = line.first(lineClass.headLength);
    if (m_format != TextFormat::JavaProperties)
        return head.toString();
    // The separator, the head's last character, is kept as written; only the key before it is
    // read.
    return readPropertiesKey(head.chopped(1)) + head.back();
}

QString CheckRules::keyText(QStringView line, const LineClass& lineClass)
{
    // Drops the last head character as the separator; unlike comparableHead, escapes stay as
    // written.
    return line.first(lineClass.headLength - 1).trimmed().toString();
}
