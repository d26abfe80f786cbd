#pragma once

#include "core/translate/ServiceEntry.h"

#include <QList>
#include <QString>

#include <optional>

class IniFile;

// A translator the wizard offers: its name and, for a web translator, its
// address template (with "@@@1", "@@@2", "@@@3" as in translatorAddress)
// and how many characters it takes at once; for a translation service the
// program talks to itself, the service.
struct Translator
{
    QString name;
    QString addressTemplate;
    int characterLimit = 0;
    std::optional<ServiceEntry> service;

    bool operator==(const Translator& other) const
    {
        return name == other.name && addressTemplate == other.addressTemplate
               && characterLimit == other.characterLimit && service == other.service;
    }
};

// The translators of the settings file, section [TRANSLATORS], in the order of
// their numbers: Name1, URL1, Limit1, then Name2, … up to the first number
// without a name. The first one always takes the address of [GENERAL] URL
// (`firstAddress`), so that address keeps working as it always did; a
// missing or non-positive limit is 5,000. A settings file without the
// section offers the delivered two: Google Translate and DeepL Translator.
// An entry with Kindn (apertium, libretranslate or deepl) is a service at
// the address APIn; its Limitn (bytes a request), Textsn (texts a request)
// and Paralleln (requests at once) default to the service's own, and Keyn=1
// says that it wants a key (DeepL always does); an entry of an unknown kind
// is left out.
QList<Translator> readTranslators(const IniFile& settings, const QString& firstAddress);

// The position of the translator named `name`; the first one for an empty or unknown name.
int translatorIndex(const QList<Translator>& translators, const QString& name);
