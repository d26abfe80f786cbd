#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The wizard's remembered lists (language codes, program names, separators),
// kept in numbered sections "1", "2", … of the settings file.

// The values of a numbered section, ordered as text on the whole "n=value"
// line without regard to case, so the numbers go 1, 10, 11, …, 2.
QStringList readNumberedList(const IniFile& settings, const QString& section);

// Replaces the section by the non-blank items, each trimmed and each once, numbered from 1.
void writeNumberedList(IniFile& settings, const QString& section, const QStringList& items);

// The separators a first job can choose from without typing, beside the remembered ones.
inline const QStringList kDefaultSeparators{QStringLiteral("="), QStringLiteral(":"), QStringLiteral(" = ")};

// The remembered items, then each default item they lack (compared as `sensitivity` says).
QStringList withDefaults(QStringList items, const QStringList& defaults, Qt::CaseSensitivity sensitivity);

// The items of a list box with its current text added when it is not one of them.
QStringList itemsWithText(QStringList items, const QString& text);

// The source box's items, then each destination item that the list does not
// hold yet (compared without regard to case).
QStringList mergeLanguageCodes(const QStringList& sourceItems, const QStringList& destinationItems);

// Sorts as the language boxes show their items: text order without regard to case.
void sortWithoutCase(QStringList& items);

// The web translator's address: "@@@1" takes the interface language, "@@@2"
// and "@@@3" the source and destination codes, each in lower case and with
// "he" given as "iw"; each placeholder is replaced at its first occurrence only.
QString translatorAddress(const QString& addressTemplate, const QString& interfaceLanguage,
                          const QString& sourceLanguage, const QString& destinationLanguage);
