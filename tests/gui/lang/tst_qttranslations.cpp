/*
 * Checks how the Qt translation file for a program language code is found in a folder, and how
 * installing one switches the texts Qt itself shows. The first test builds a folder of empty files
 * and compares the lookup result. The second uses the installed Qt translations and reads back a
 * text from QPlatformTheme.
 */
#include "gui/lang/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

class TestQtTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a language code and the file name expected back, or a null string when
    // nothing should match.
    void fileForALanguageCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("file");
        QTest::newRow("DE") << QStringLiteral("DE") << QStringLiteral("qtbase_de.qm");
        // Only the Brazilian regional file exists for PT, so the lookup must fall back to it.
        QTest::newRow("regional only") << QStringLiteral("PT") << QStringLiteral("qtbase_pt_BR.qm");
        // EL has only a .txt file, which must not count as a translation.
        QTest::newRow("none for EL") << QStringLiteral("EL") << QString();
        QTest::newRow("no code") << QString() << QString();
        // IT has only a qt_help file, so help texts must not be taken for Qt's base texts.
        QTest::newRow("not the help texts") << QStringLiteral("IT") << QString();
    }

    void fileForALanguageCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, file);
        QTemporaryDir folder;
        // The files are created empty because only their names matter to the lookup; they go away
        // with the temporary folder at the end of the test.
        for (const char* name : {"qtbase_de.qm", "qtbase_pt_BR.qm", "qt_help_it.qm", "qtbase_el.txt"}) {
            QFile qm(folder.filePath(QLatin1String(name)));
            QVERIFY(qm.open(QIODevice::WriteOnly));
        }
        const QString found = qtTranslationFile(code, folder.path());
        // A match is expected as the full path inside the folder, not as the bare file name.
        QCOMPARE(found, file.isEmpty() ? QString() : folder.filePath(file));
    }

    void switchesQtsOwnTexts()
    {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Skips instead of failing when the installed Qt translations lack a German file, since
        // the comparisons below need real translated texts.
        if (qtTranslationFile(QStringLiteral("DE"), folder).isEmpty())
            QSKIP(qPrintable(QStringLiteral("Qt's translations are not installed (looked in ") + folder
                             + QStringLiteral("; Debian package qt6-translations-l10n)")));
        QVERIFY(installQtTranslations(QStringLiteral("DE")));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        // Installing a second language must replace the first, so the same source text now comes
        // back in French rather than German.
        QVERIFY(installQtTranslations(QStringLiteral("FR")));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
        // A language Qt has no texts for gives Qt's English ones, not the previous language's.
        QVERIFY(!installQtTranslations(QStringLiteral("XX")));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
