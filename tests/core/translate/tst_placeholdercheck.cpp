#include "core/translate/LineRoles.h"
#include "core/translate/PlaceholderCheck.h"
#include "core/translate/ProblemTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PlaceholderKind)

namespace {

// "kind: detail" for every problem, so that a failed comparison shows them all.
QStringList describe(const QList<PlaceholderProblem>& problems)
{
    const ProblemTexts english{QString()};
    QStringList lines;
    for (const PlaceholderProblem& problem : problems)
        lines << placeholderKindName(problem.kind) + QStringLiteral(": ") + english.detail(problem);
    return lines;
}

} // namespace

class TestPlaceholderCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsBrokenPieces_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("printf dropped") << "Open %s now" << "Jetzt öffnen" << QStringList{"printf: missing %s"};
        QTest::newRow("printf changed") << "%d files" << "%s Dateien" << QStringList{"printf: missing %d; extra %s"};
        QTest::newRow("printf positional") << "%1$s of %2$s" << "%1$s von %2$d"
                                           << QStringList{"printf: missing %2$s; extra %2$d"};
        QTest::newRow("percent sign doubled") << "100%% done" << "100% fertig" << QStringList{"printf: missing %%"};
        QTest::newRow("qt number lost") << "Copy %1 to %2" << "Kopiere %1 nach" << QStringList{"qt: missing %2"};
        // The pieces are put into the text as they are, not read as its own "%1" and "%2".
        QTest::newRow("qt number changed") << "Copy %1" << "Kopiere %2" << QStringList{"qt: missing %1; extra %2"};
        QTest::newRow("brace index") << "Found {0} items" << "{1} gefunden" << QStringList{"brace: missing {0}; extra {1}"};
        QTest::newRow("brace name translated") << "Hello {name}" << "Hallo {Name}"
                                               << QStringList{"brace: missing {name}; extra {Name}"};
        QTest::newRow("escape lost") << R"(Line one\nLine two)" << "Zeile eins Zeile zwei"
                                     << QStringList{R"(escape: missing \n)"};
        QTest::newRow("escape broken by a blank") << R"(Say \"hi\")" << R"(Sag \ "hallo\")"
                                                  << QStringList{R"(escape: missing \")"};
        QTest::newRow("inno line break lost") << "Welcome%n%nThis installs %1." << "Willkommen%nDies installiert %1."
                                              << QStringList{"escape: missing %n"};
        QTest::newRow("accelerator dropped") << "&File" << "Datei" << QStringList{"accelerator: 0 accelerators instead of 1"};
        QTest::newRow("accelerator doubled") << "&Open file" << "&Datei &öffnen"
                                             << QStringList{"accelerator: 2 accelerators instead of 1"};
        QTest::newRow("tag lost") << "<b>Bold</b> text" << "<b>Fetter Text" << QStringList{"tag: missing </b>"};
        QTest::newRow("marker left") << "Cancel" << "#12#" << QStringList{"marker: extra #12#"};
        QTest::newRow("leading blank lost") << " Open" << "Öffnen" << QStringList{"blanks: 0 leading blanks instead of 1"};
        QTest::newRow("trailing blank added") << "Name:" << "Name: " << QStringList{"blanks: 1 trailing blanks instead of 0"};
        QTest::newRow("long text untranslated") << "Please choose a folder first" << "Please choose a folder first"
                                                << QStringList{"untranslated: same as the source"};
    }

    void findsBrokenPieces()
    {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QFETCH(QStringList, problems);
        QCOMPARE(describe(checkTranslation(source, translation)), problems);
    }

    // Sound translations, including the look-alikes that are no placeholders.
    void acceptsSoundTranslations_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::newRow("order changed") << "Copy %1 to %2" << "Nach %2 kopiere %1";
        QTest::newRow("printf and qt apart") << "%1$s and %1" << "%1 und %1$s";
        QTest::newRow("percent in prose") << "100% sure" << "100 % sicher";
        QTest::newRow("ampersand in prose") << "Tom & Jerry" << "Tom und Jerry";
        QTest::newRow("written ampersand") << "Save && quit" << "Speichern und beenden";
        QTest::newRow("entity") << "Fish &amp; chips" << "Fisch &amp; Pommes";
        QTest::newRow("accelerator moved") << "&Open" << "Ö&ffnen";
        QTest::newRow("attribute translated") << R"(<a title="Help">?</a>)" << R"(<A title="Hilfe">?</a>)";
        QTest::newRow("short text kept") << "OK" << "OK";
        QTest::newRow("marker kept") << "See #3#" << "Siehe #3#";
        QTest::newRow("inno line breaks kept") << "Welcome%n%nClick Next." << "Willkommen%n%nKlicken Sie auf Weiter.";
        QTest::newRow("written percent before n") << "100%%normal" << "100%%normal";
        QTest::newRow("empty translation of blanks") << "  " << "  ";
    }

    void acceptsSoundTranslations()
    {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QCOMPARE(describe(checkTranslation(source, translation)), QStringList());
    }

    void checksTranslatableLinesOnly()
    {
        const QStringList source{"[Buttons]", "; Copy %1", "OK=&OK", "Count=12", "Msg=Copy %1", "Extra=x"};
        const QStringList destination{"[Knöpfe]", "; Kopiere", "OK=Okay", "Count=13", "Nachricht=Kopiere %1"};
        const QList<LineProblem> problems = checkTranslatedLines(source, destination, LineRoles(0, "=", ";"));
        QCOMPARE(problems.size(), 3);
        QCOMPARE(problems.at(0).line, 3);
        QCOMPARE(problems.at(0).problem.kind, PlaceholderKind::Accelerator);
        QCOMPARE(problems.at(1).line, 5);
        QCOMPARE(problems.at(1).problem.kind, PlaceholderKind::Key);
        QCOMPARE(problems.at(2).line, 6);
        QCOMPARE(problems.at(2).problem.kind, PlaceholderKind::Lines);
        QCOMPARE(ProblemTexts(QString()).detail(problems.at(2).problem), QStringLiteral("5 lines instead of 6"));
    }

    // The list of problems speaks the interface language; a language file
    // without these words gets the built-in ones of its language.
    void wordsComeFromTheLanguageFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<QString>("detail");
        QTest::newRow("from the file") << "the_zov_FR.lng"
                                       << QByteArray("MsgCheckKindQt=variable numérotée\r\n"
                                                     "MsgCheckMissingExtra=manquant : %1 ; en trop : %2\r\n")
                                       << "variable numérotée" << "manquant : %1 ; en trop : %2";
        QTest::newRow("built-in German") << "the_zov_DE.lng" << QByteArray() << "nummerierter Platzhalter"
                                         << "fehlt: %1; zusätzlich: %2";
        QTest::newRow("built-in English") << "the_zov_XX.lng" << QByteArray() << "numbered placeholder"
                                          << "missing %1; extra %2";
    }

    void wordsComeFromTheLanguageFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, messages);
        QFETCH(QString, kindName);
        QFETCH(QString, detail);
        QTemporaryDir folder;
        const QString languageFile = folder.filePath(fileName);
        QFile file(languageFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF[MESSAGES]\r\n" + messages);
        file.close();
        const QList<PlaceholderProblem> problems = checkTranslation(QStringLiteral("Copy %1"), QStringLiteral("Kopiere %2"));
        QCOMPARE(problems.size(), 1);
        const ProblemTexts texts(languageFile);
        QCOMPARE(texts.kindName(problems.at(0).kind), kindName);
        QCOMPARE(texts.detail(problems.at(0)), detail);
    }
};

QTEST_GUILESS_MAIN(TestPlaceholderCheck)
#include "tst_placeholdercheck.moc"
