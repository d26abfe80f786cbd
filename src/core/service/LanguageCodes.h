#pragma once

#include <QString>
#include <QStringList>

// A language code as a job gives it ("en", "PT-BR", "pt_br"): the language in
// lower case and the region, if any, in upper case.
struct JobLanguage
{
    QString language;
    QString region;
};
JobLanguage jobLanguage(const QString& code);

// The three-letter code (ISO 639-2/T, as Apertium names its languages) for a
// two-letter one (ISO 639-1): "en" gives "eng"; an unknown code gives itself.
QString threeLetterCode(const QString& twoLetter);
