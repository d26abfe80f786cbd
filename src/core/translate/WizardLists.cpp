/*
 * Reads and writes the wizard's remembered lists as numbered settings sections, and builds the
 * items of its list boxes from them and from defaults. It also fills a web translator's address
 * template with the interface language and the source and destination codes. Each comparison is
 * case-sensitive or not, as each function states.
 */
#include "core/translate/WizardLists.h"

#include "core/settings/IniFile.h"

#include <algorithm>

namespace {

bool lessWithoutCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

QString replaceFirst(QString text, const QString& placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder);
    // Only the first occurrence is replaced; a template without the placeholder comes back
    // unchanged.
    return at < 0 ? text : text.replace(at, placeholder.size(), value);
}

// The web translator knows Hebrew by its former code.
QString translatorLanguageCode(const QString& code)
{
    const QString lower = code.toLower();
    // The code is lowered first, so "HE" and "He" become "iw" as well.
    return lower == QLatin1String("he") ? QStringLiteral("iw") : lower;
}

} // namespace

QStringList readNumberedList(const IniFile& settings, const QString& section)
{
    // The "=" sorts before any digit or letter, as in the system's text order,
    // so "1=…" stands before "10=…".
    struct Entry
    {
        QString name;
        QString value;
    };
    QList<Entry> entries;
    for (const QString& line : settings.sectionValues(section)) {
        // For a line without "=", equals is -1, so left(-1) and mid(0) both give the whole line,
        // as name and as value.
        const qsizetype equals = line.indexOf(u'=');
        entries.append({line.left(equals), line.mid(equals + 1)});
    }
    // Names are compared as text without case, so "10" sorts before "2". Equal names fall back to
    // the value, and stable_sort keeps the file order of entries that are equal in both.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : lessWithoutCase(a.value, b.value);
    });
    QStringList values;
    for (const Entry& entry : entries)
        values.append(entry.value);
    return values;
}

void writeNumberedList(IniFile& settings, const QString& section, const QStringList& items)
{
    // The section is erased first, so items missing from `items` vanish from the file.
    settings.eraseSection(section);
    QStringList written;
    for (const QString& item : items) {
        const QString value = item.trimmed();
        // Duplicates are found case-sensitively after trimming: " a" and "a" are written once,
        // while "A" and "a" are written twice.
        if (value.isEmpty() || written.contains(value))
            continue;
        written.append(value);
        // The number is the count written so far, so skipped items leave no gaps: ["x", "", "x",
        // "y"] is written as 1=x, 2=y.
        settings.writeString(section, QString::number(written.size()), value);
    }
}

QStringList withDefaults(QStringList items, const QStringList& defaults, Qt::CaseSensitivity sensitivity)
{
    for (const QString& item : defaults) {
        // Only the defaults that `items` lacks are appended, after the remembered ones; duplicates
        // already inside `items` are kept.
        if (!items.contains(item, sensitivity))
            items.append(item);
    }
    return items;
}

QStringList itemsWithText(QStringList items, const QString& text)
{
    // Compared with case, unlike the language merge.
    if (!items.contains(text))
        items.append(text);
    return items;
}

QStringList mergeLanguageCodes(const QStringList& sourceItems, const QStringList& destinationItems)
{
    QStringList merged = sourceItems;
    for (const QString& item : destinationItems) {
        // Each destination item is checked against the growing list, so a code listed twice among
        // the destinations is added once, while duplicates within sourceItems stay.
        if (!merged.contains(item, Qt::CaseInsensitive))
            merged.append(item);
    }
    return merged;
}

void sortWithoutCase(QStringList& items)
{
    // stable_sort keeps items that differ only in case in their earlier order.
    std::stable_sort(items.begin(), items.end(), lessWithoutCase);
}

QString translatorAddress(const QString& addressTemplate, const QString& interfaceLanguage,
                          const QString& sourceLanguage, const QString& destinationLanguage)
{
    // The interface language is only lowered; the "he" to "iw" change applies to the source and
    // destination codes alone.
    QString address = replaceFirst(addressTemplate, QStringLiteral("@@@1"), interfaceLanguage.toLower());
    address = replaceFirst(address, QStringLiteral("@@@2"), translatorLanguageCode(sourceLanguage));
    return replaceFirst(address, QStringLiteral("@@@3"), translatorLanguageCode(destinationLanguage));
}
