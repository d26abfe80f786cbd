/*
 * Checks the .properties text helpers against the reading Java gives: how values and keys are
 * unescaped and trimmed, where an unescaped separator sits, which lines are comments, and which
 * file names count as the properties format. Each data-driven check pairs a `_data` table of
 * written and expected strings with a slot that fetches one row and compares a single helper call.
 */
#include "core/text/PropertiesText.h"

#include <QTest>

// Java's reading of .properties files, which the check compares by.
class TestPropertiesText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsValuesAsJavaDoes_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("plain") << "Abbreviate names" << "Abbreviate names";
        QTest::newRow("blanks before the value") << " \t Name" << "Name";
        QTest::newRow("escaped blanks") << R"(Please\ move\ the\ cursor)" << "Please move the cursor";
        QTest::newRow("escaped leading blank") << R"(\ Name)" << " Name";
        QTest::newRow("controls") << R"(a\tb\nc\rd\fe)" << "a\tb\nc\rd\fe";
        QTest::newRow("unicode") << R"(&\u0392\u03b9\u03b2)" << "&Βιβ";
        QTest::newRow("unicode tab") << R"(x\u0009y)" << "x\ty";
        QTest::newRow("other characters") << R"(\"a\" \:\=\!\#\')" << R"("a" :=!#')";
        QTest::newRow("backslash") << R"(C:\\new)" << R"(C:\new)";
        QTest::newRow("unfinished unicode") << R"(\u00g1 \u12)" << R"(\u00g1 \u12)";
        QTest::newRow("backslash at the end") << R"(more\)" << R"(more\)";
    }

    void readsValuesAsJavaDoes()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QCOMPARE(readPropertiesValue(written), read);
    }

    void readsKeysAsJavaDoes_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("escaped blanks and colon") << R"(Citation\ count\ fetcher\:)" << "Citation count fetcher:";
        QTest::newRow("blanks around") << "  key \t" << "key";
        QTest::newRow("escaped blank at the end") << R"(key\ )" << "key ";
        QTest::newRow("escaped separator") << R"(author\=Smith)" << "author=Smith";
    }

    void readsKeysAsJavaDoes()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QCOMPARE(readPropertiesKey(written), read);
    }

    // The result is the index of the first separator that no backslash escapes, or -1 when there
    // is none. In `a\\=b` the two backslashes escape each other, so the `=` at index 3 counts. In
    // `a\=b=c` the first `=` is escaped and the second one, at index 4, is found.
    void findsTheSeparatorNoBackslashEscapes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qsizetype>("at");
        QTest::newRow("plain") << "a=b" << qsizetype(1);
        QTest::newRow("escaped separator in the key") << R"(a\=b=c)" << qsizetype(4);
        QTest::newRow("escaped backslash before it") << R"(a\\=b)" << qsizetype(3);
        QTest::newRow("only escaped") << R"(a\=b)" << qsizetype(-1);
        QTest::newRow("none") << "ab" << qsizetype(-1);
    }

    void findsTheSeparatorNoBackslashEscapes()
    {
        QFETCH(QString, line);
        QFETCH(qsizetype, at);
        QCOMPARE(propertiesSeparatorAt(line, u"="), at);
    }

    // A comment begins with `#` or `!` after optional leading blanks, and a `#` inside a value
    // does not make a comment. The suffix test ignores letter case, and a name that only contains
    // "properties" elsewhere stays Plain.
    void knowsCommentsAndFormats()
    {
        QVERIFY(isPropertiesComment(u"# Grouping"));
        QVERIFY(isPropertiesComment(u"  ! note = x"));
        QVERIFY(!isPropertiesComment(u"a=# not a comment"));
        QVERIFY(!isPropertiesComment(u""));
        QCOMPARE(textFormatOfFile(QStringLiteral("/l10n/JabRef_de.properties")), TextFormat::JavaProperties);
        QCOMPARE(textFormatOfFile(QStringLiteral("Messages.PROPERTIES")), TextFormat::JavaProperties);
        QCOMPARE(textFormatOfFile(QStringLiteral("German.isl")), TextFormat::Plain);
        QCOMPARE(textFormatOfFile(QStringLiteral("properties.lng")), TextFormat::Plain);
    }
};

QTEST_GUILESS_MAIN(TestPropertiesText)
#include "tst_propertiestext.moc"
