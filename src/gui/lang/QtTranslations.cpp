#include "gui/lang/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The translator installed last; replaced on every language change.
QTranslator* installedTranslator = nullptr;

void removeInstalledTranslator()
{
    if (installedTranslator == nullptr)
        return;
    QCoreApplication::removeTranslator(installedTranslator);
    delete installedTranslator;
    installedTranslator = nullptr;
}

} // namespace

void installQtTranslations(const QString& languageCode)
{
    removeInstalledTranslator();
    if (languageCode.isEmpty())
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The locale's fallbacks find "qtbase_pt_BR.qm" for "PT" as well as "qtbase_de.qm" for "DE".
    const QLocale locale(languageCode.toLower());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installedTranslator = translator;
}
