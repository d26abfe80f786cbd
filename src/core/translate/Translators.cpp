#include "core/translate/Translators.h"

#include "core/settings/IniFile.h"

namespace {

const QString kSection = QStringLiteral("TRANSLATORS");
constexpr int kDefaultLimit = 5000;

QList<Translator> deliveredTranslators(const QString& firstAddress)
{
    return {{QStringLiteral("Google Translate"), firstAddress, kDefaultLimit},
            {QStringLiteral("DeepL Translator"), QStringLiteral("https://www.deepl.com/translator#@@@2/@@@3/"), 1500}};
}

} // namespace

QList<Translator> readTranslators(const IniFile& settings, const QString& firstAddress)
{
    if (!settings.sectionExists(kSection))
        return deliveredTranslators(firstAddress);
    QList<Translator> translators;
    for (int number = 1;; ++number) {
        const QString suffix = QString::number(number);
        const QString name = settings.readString(kSection, QStringLiteral("Name") + suffix, QString()).trimmed();
        if (name.isEmpty())
            break;
        Translator translator{name, settings.readString(kSection, QStringLiteral("URL") + suffix, QString()),
                              settings.readInteger(kSection, QStringLiteral("Limit") + suffix, kDefaultLimit)};
        if (translator.characterLimit <= 0)
            translator.characterLimit = kDefaultLimit;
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
    return 0;
}
