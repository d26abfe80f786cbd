/*
 * Finds Qt's own qtbase translation for a language code and switches the one application-owned
 * translator to it.
 */
#include "gui/lang/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QString qtTranslationFile(const QString& languageCode, const QString& folder)
{
    // "DE" becomes "de", so the exact file looked for is qtbase_de.qm.
    const QString language = languageCode.trimmed().toLower();
    if (language.isEmpty())
        return QString();
    const QDir dir(folder);
    const QString exact = QStringLiteral("qtbase_") + language + QStringLiteral(".qm");
    if (dir.exists(exact))
        return dir.filePath(exact);
    const QStringList regional =
        dir.entryList({QStringLiteral("qtbase_") + language + QStringLiteral("_*.qm")}, QDir::Files, QDir::Name);
    return regional.isEmpty() ? QString() : dir.filePath(regional.first());
}

bool installQtTranslations(const QString& languageCode)
{
    // One translator for the whole run, owned by the application.
    static QTranslator* translator = nullptr;
    if (!translator)
        translator = new QTranslator(QCoreApplication::instance());
    // Removed before loading, so a code with no file leaves Qt's English texts rather than the
    // previous language.
    QCoreApplication::removeTranslator(translator);

    const QString file = qtTranslationFile(languageCode, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (file.isEmpty() || !translator->load(file))
        return false;
    return QCoreApplication::installTranslator(translator);
}
