#pragma once

#include <QString>

// Loads Qt's own translations (the standard buttons of message boxes and
// dialogs, "Yes", "No", "Cancel", ...) for an interface language code such as
// "DE", replacing the ones installed before. Without a translation for the
// language, Qt's built-in English texts are used.
void installQtTranslations(const QString& languageCode);
