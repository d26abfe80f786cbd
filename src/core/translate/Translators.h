#pragma once

#include <QList>
#include <QString>

class IniFile;

// A web translator the wizard offers: its name, its address template (with
// "@@@1", "@@@2", "@@@3" as in translatorAddress) and how many characters it
// takes at once.
struct Translator
{
    QString name;
    QString addressTemplate;
    int characterLimit = 0;

    bool operator==(const Translator& other) const
    {
        return name == other.name && addressTemplate == other.addressTemplate
               && characterLimit == other.characterLimit;
    }
};

// The translators of the settings file, section [TRANSLATORS], in the order of
// their numbers: Name1, URL1, Limit1, then Name2, … up to the first number
// without a name. The first one always takes the address of [GENERAL] URL
// (`firstAddress`), so that address keeps working as it always did; a
// missing or non-positive limit is 5,000. A settings file without the
// section offers the delivered two: Google Translate and DeepL Translator.
QList<Translator> readTranslators(const IniFile& settings, const QString& firstAddress);

// The position of the translator named `name`; the first one for an empty or unknown name.
int translatorIndex(const QList<Translator>& translators, const QString& name);
