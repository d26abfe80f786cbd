/*
 * Builds the list of translators the wizard offers from the [TRANSLATORS] section of the settings
 * file. When the section is missing or names nobody, it falls back to the two delivered web
 * translators. Numbered entries are read in turn until the first missing name. An entry with a
 * kind becomes a service through readService, and an entry with an unknown kind is skipped without
 * ending the loop.
 */
#include "core/translate/Translators.h"

#include "core/settings/IniFile.h"

namespace {

const QString kSection = QStringLiteral("TRANSLATORS");
constexpr int kDefaultLimit = 5000;

// A positive number from the entry `name` + `suffix`, else `fallback`.
int positiveNumber(const IniFile& settings, const QString& name, const QString& suffix, int fallback)
{
    const int number = settings.readInteger(kSection, name + suffix, fallback);
    // A missing entry and a zero or negative one both give the fallback, so Limit3=0 keeps 5000.
    return number > 0 ? number : fallback;
}

// The service of an entry with a kind; none for an unknown kind.
std::optional<ServiceEntry> readService(const IniFile& settings, const QString& kindName, const QString& suffix)
{
    const std::optional<ServiceKind> kind = serviceKindNamed(kindName);
    if (!kind)
        return std::nullopt;
    // The service starts from its kind's defaults at the trimmed APIn address, and each numbered
    // entry overrides a default only when it is positive.
    ServiceEntry service =
        defaultServiceEntry(*kind, settings.readString(kSection, QStringLiteral("API") + suffix, QString()).trimmed());
    service.requestLimit = positiveNumber(settings, QStringLiteral("Limit"), suffix, service.requestLimit);
    service.textLimit = positiveNumber(settings, QStringLiteral("Texts"), suffix, service.textLimit);
    service.parallel = positiveNumber(settings, QStringLiteral("Parallel"), suffix, service.parallel);
    // Keyn can only switch the key on: a kind whose default wants a key keeps wanting it whatever
    // Keyn says.
    service.wantsKey = service.wantsKey || settings.readInteger(kSection, QStringLiteral("Key") + suffix, 0) > 0;
    return service;
}

QList<Translator> deliveredTranslators(const QString& firstAddress)
{
    // The first delivered translator takes firstAddress as its template, like entry 1 of the
    // section.
    return {{QStringLiteral("Google Translate"), firstAddress, kDefaultLimit},
            {QStringLiteral("DeepL Translator"), QStringLiteral("https://www.deepl.com/translator#@@@2/@@@3/"), 1500}};
}

} // namespace

QList<Translator> readTranslators(const IniFile& settings, const QString& firstAddress)
{
    if (!settings.sectionExists(kSection))
        return deliveredTranslators(firstAddress);
    QList<Translator> translators;
    // Numbers run from 1 with no upper bound and stop at the first blank name, so Name1 and Name3
    // without Name2 yield only the first.
    for (int number = 1;; ++number) {
        const QString suffix = QString::number(number);
        const QString name = settings.readString(kSection, QStringLiteral("Name") + suffix, QString()).trimmed();
        if (name.isEmpty())
            break;
        Translator translator{name, settings.readString(kSection, QStringLiteral("URL") + suffix, QString()),
                              positiveNumber(settings, QStringLiteral("Limit"), suffix, kDefaultLimit), std::nullopt};
        const QString kind = settings.readString(kSection, QStringLiteral("Kind") + suffix, QString()).trimmed();
        if (!kind.isEmpty()) {
            translator.service = readService(settings, kind, suffix);
            // continue moves on to the next number, so an entry with an unknown kind is dropped
            // while the ones after it are still read.
            if (!translator.service)
                continue;
        }
        // Entry 1's URL gives way to firstAddress even when the entry is a service. When entry 1
        // has an unknown kind it is skipped, and then no translator takes firstAddress.
        if (number == 1)
            translator.addressTemplate = firstAddress;
        translators.append(translator);
    }
    // A section without any named entry offers what an old settings file offers.
    return translators.isEmpty() ? deliveredTranslators(firstAddress) : translators;
}

int translatorIndex(const QList<Translator>& translators, const QString& name)
{
    for (int index = 0; index < translators.size(); ++index) {
        if (translators.at(index).name == name)
            return index;
    }
    // An unknown or empty name gives 0; for an empty list, 0 is not a valid position.
    return 0;
}
