/*
 * Checks the list helpers behind the translation wizard. Numbered INI sections are read back as
 * lists and written back renumbered. Remembered items are merged with defaults or with the current
 * entry without duplicates. Language codes are merged and sorted without regard to case. The
 * translator address is built from a template with @@@1 to @@@3 placeholders. Each slot fills its
 * own IniFile through parse(), so no slot depends on another's state, and serialize() shows the
 * exact text a write leaves behind.
 */
#include "core/settings/IniFile.h"
#include "core/translate/WizardLists.h"

#include <QTest>

class TestWizardLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberedListsComeBackInTextOrderOfTheirNumbers()
    {
        // The settings hold only what the parse() call below gives them.
        IniFile settings(QString{});
        QString text = QStringLiteral("[TRANSPROGS]\n");
        // Keys are written from 12 down to 1, so file order cannot produce the expected result.
        // The list comes back sorted by key text, where "10" to "12" sort before "2".
        for (int number = 12; number >= 1; --number)
            text += QString::number(number) + QStringLiteral("=prog") + QString::number(number) + u'\n';
        settings.parse(text);
        // The section is asked for in lower case while the file names it in upper case, so section
        // names match without regard to case.
        QCOMPARE(readNumberedList(settings, QStringLiteral("transprogs")),
                 QStringList({"prog1", "prog10", "prog11", "prog12", "prog2", "prog3", "prog4", "prog5", "prog6",
                              "prog7", "prog8", "prog9"}));
        // A section the settings lack yields an empty list, not an error.
        QVERIFY(readNumberedList(settings, QStringLiteral("TRANSLANG")).isEmpty());
    }

    void writingRenumbersTrimmedNonBlankItemsOnce()
    {
        IniFile settings(QString{});
        settings.parse(QStringLiteral("[TRANSTRENNER]\n7=old\n[TRANSLATE]\nLastTrenner= = \n"));
        // " = " trimmed is "=" once more: the list holds it once.
        writeNumberedList(settings, QStringLiteral("TRANSTRENNER"), {" ", "=", " = ", "::", ""});
        // Old key 7 is gone and the rewritten section now follows [TRANSLATE]. " " and "" trim to
        // nothing and are dropped, so only "=" and "::" remain, numbered from 1. Lines end in CRLF
        // with a blank line after each section.
        QCOMPARE(settings.serialize(), QStringLiteral("[TRANSLATE]\r\nLastTrenner==\r\n\r\n"
                                                      "[TRANSTRENNER]\r\n1==\r\n2=::\r\n\r\n"));
    }

    void defaultsJoinTheRememberedItemsOnce_data()
    {
        QTest::addColumn<QStringList>("remembered");
        QTest::addColumn<QStringList>("defaults");
        QTest::addColumn<bool>("withoutCase");
        QTest::addColumn<QStringList>("offered");
        // With nothing remembered the defaults are offered alone, in their own order.
        QTest::newRow("first use: the defaults alone") << QStringList() << kDefaultSeparators << false
                                                       << QStringList({"=", ":", " = "});
        QTest::newRow("remembered first, defaults they lack after")
            << QStringList({";", "="}) << kDefaultSeparators << false << QStringList({";", "=", ":", " = "});
        // "= " and "=" stay apart: items are not trimmed here and both are offered.
        QTest::newRow("separators compare exactly") << QStringList({"= "}) << QStringList({"="}) << false
                                                    << QStringList({"= ", "="});
        // "de" matches "DE" under case-insensitive comparison, so the remembered spelling stays
        // and only "EN" is appended.
        QTest::newRow("language codes compare without case")
            << QStringList({"de", "it"}) << QStringList({"DE", "EN"}) << true << QStringList({"de", "it", "EN"});
    }

    void defaultsJoinTheRememberedItemsOnce()
    {
        QFETCH(QStringList, remembered);
        QFETCH(QStringList, defaults);
        QFETCH(bool, withoutCase);
        QFETCH(QStringList, offered);
        // The data column holds a bool, mapped here to the Qt::CaseSensitivity the function takes.
        QCOMPARE(withDefaults(remembered, defaults, withoutCase ? Qt::CaseInsensitive : Qt::CaseSensitive), offered);
    }

    void currentTextJoinsTheItemsOnce()
    {
        // The current text is appended at the end when absent and adds nothing when already
        // present.
        QCOMPARE(itemsWithText({" ", "EN"}, "DE"), QStringList({" ", "EN", "DE"}));
        QCOMPARE(itemsWithText({" ", "EN"}, "EN"), QStringList({" ", "EN"}));
    }

    void destinationCodesJoinWithoutRegardToCase()
    {
        // "en" matches "EN", so the first list's spelling is kept and only "FR" is new. The blank
        // entry appears once.
        QCOMPARE(mergeLanguageCodes({" ", "DE", "EN"}, {" ", "en", "FR"}), QStringList({" ", "DE", "EN", "FR"}));
    }

    void languageBoxesSortWithoutCase()
    {
        QStringList codes{"fr", "DE", " ", "en"};
        sortWithoutCase(codes);
        // Case is ignored in sorting, so "DE" lands before "en" and the blank entry comes first.
        QCOMPARE(codes, QStringList({" ", "DE", "en", "fr"}));
    }

    void translatorAddress_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("query");
        // Every code is lower-cased, including the "DE" that fills @@@1, which becomes "hl=de".
        QTest::newRow("codes in lower case") << "EN" << "FR" << "?hl=de#view=home&op=translate&sl=en&tl=fr";
        QTest::newRow("Hebrew as iw") << "EN" << "HE" << "?hl=de#view=home&op=translate&sl=en&tl=iw";
        QTest::newRow("typed in lower case") << "he" << "en" << "?hl=de#view=home&op=translate&sl=iw&tl=en";
        // Only the whole code "he" becomes "iw". "HEB" is merely lower-cased.
        QTest::newRow("he only as a whole code") << "HEB" << "EN" << "?hl=de#view=home&op=translate&sl=heb&tl=en";
    }

    void translatorAddress()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, query);
        // The global scope qualifier is needed because this slot has the same name as the function
        // under test.
        const QString address = ::translatorAddress(
            QStringLiteral("https://translator.example/?hl=@@@1#view=home&op=translate&sl=@@@2&tl=@@@3"),
            QStringLiteral("DE"), source, destination);
        QCOMPARE(address, QStringLiteral("https://translator.example/") + query);
    }

    void eachPlaceholderIsReplacedOnce()
    {
        // Only the first occurrence of each placeholder is replaced; later copies stay as written.
        QCOMPARE(::translatorAddress(QStringLiteral("@@@1/@@@1/@@@2/@@@3/@@@3"), "EN", "DE", "FR"),
                 QStringLiteral("en/@@@1/de/fr/@@@3"));
    }
};

QTEST_GUILESS_MAIN(TestWizardLists)
#include "tst_wizardlists.moc"
