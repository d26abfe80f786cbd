/*
 * Splits version-like texts into fields at a separator and counts the fields from 1.
 */
#include "core/update/Fields.h"

#include <QStringList>

namespace {

// Splitting finds the separators left to right without overlap.
QStringList fieldsOf(const QString& text, const QString& separator)
{
    // With an empty separator, the whole text is one field.
    if (separator.isEmpty())
        return {text};
    return text.split(separator);
}

} // namespace

int CountFields(const QString& text, const QString& separator)
{
    // A blank text has no fields, although split would give it one.
    if (text.trimmed().isEmpty())
        return 0;
    return int(fieldsOf(text, separator).size());
}

QString GetField(const QString& text, const QString& separator, int n)
{
    if (n < 1)
        return QStringLiteral("error");
    if (CountFields(text, separator) < n)
        return {};
    return fieldsOf(text, separator).at(n - 1);
}
