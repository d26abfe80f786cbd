#pragma once

#include <QString>

// Qt's own texts (the buttons of message boxes and of the standard dialogs,
// the edit menus of input fields) in the interface language. The program's
// language codes are Qt's language names in capitals ("DE", "PT");
// a language for which Qt has no translation shows Qt's English texts.

// The Qt translation file for a language code in `folder`: qtbase_<code>.qm,
// else the first regional one (qtbase_pt_BR.qm for "PT"); empty when there is none.
QString qtTranslationFile(const QString& languageCode, const QString& folder);

// Replaces the Qt translation installed before by the one for `languageCode`
// from Qt's translation folder; returns false when Qt has none for it.
bool installQtTranslations(const QString& languageCode);
