#pragma once

#include "core/text/PropertiesText.h"
#include "core/translate/LineRoles.h"

#include <QString>

// How the check of a translation reads the lines of both files: the job's
// rules for lines (leading lines, separator, start prefix) and the format of
// the files. In Java's .properties files a line whose first character other
// than a blank is "#" or "!" is a comment, a separator after a backslash
// belongs to the key, and texts are compared as Java reads them.
class CheckRules
{
public:
    CheckRules(qsizetype leadingLines, const QString& separator, const QString& startPrefix,
               TextFormat format = TextFormat::Plain);

    TextFormat format() const { return m_format; }
    LineClass classify(qsizetype index, QStringView line) const;

    // A text as the check compares it: for .properties, Java's reading with
    // only the characters that need an escape written as one ("\n", "\t",
    // "\r", "\\"), so that "\u0009" and "\t", "\"" and a plain quote, or
    // "a\ b" and "a b" count as the same; other texts as they are.
    QString comparableText(QStringView text) const;

    // The head of a line with a key as the keys of two files are compared:
    // for .properties the key as Java reads it and the separator, so that
    // "a\:b" and "a:b" are the same key; as it is written otherwise.
    QString comparableHead(QStringView line, const LineClass& lineClass) const;

    // The key of a line with a key, as it is written: the head without the
    // separator, without surrounding blanks.
    static QString keyText(QStringView line, const LineClass& lineClass);

private:
    LineRoles m_roles;
    QString m_separator;
    TextFormat m_format;
};
