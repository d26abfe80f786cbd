#pragma once

#include <QString>
#include <QStringList>

// Message texts that this program added to the language files over time.
// Each has a built-in English and German text, used when the interface
// language file lacks the key (an older or incomplete file), so that a box
// never comes up empty.

// The text under `key` in [MESSAGES] of the language file; when it is missing
// or empty, or the file cannot be read, the built-in text (German for a "_DE"
// file, English otherwise, also for no file at all).
QString messageText(const QString& key, const QString& languageFile);

// The keys that have a built-in text.
QStringList builtInMessageKeys();
