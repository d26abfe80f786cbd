#pragma once

#include <QString>
#include <QStringList>

// Message texts that this program added to the language files over time.
// Each has a built-in English and German text, used when the interface
// language file lacks the key (an older or incomplete file), so that a box
// never comes up empty.

// The interface language file that messageText(key) looks in; the program
// state sets it with the interface language. Empty: the built-in English texts.
void setMessageLanguageFile(const QString& languageFile);
QString messageLanguageFile();

// The text under `key` in [MESSAGES] of the language file; when it is missing
// or empty, the built-in text (German for a "_DE" file, English otherwise).
QString messageText(const QString& key, const QString& languageFile);
// The same in the current interface language file.
QString messageText(const QString& key);

// The keys that have a built-in text.
QStringList builtInMessageKeys();
