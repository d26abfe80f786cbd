/*
 * Checks where problemPlace puts each kind of problem that checkPairedLine finds, as an offset
 * into the destination line. Each data row gives a source line, a destination line and the tail of
 * the destination expected from that offset on. The test runs the check, takes the first problem
 * it reports and compares the destination cut at the returned place. A second test places problems
 * for a key that only one file has.
 */
#include "core/translate/CheckRules.h"
#include "core/translate/KeyPairing.h"
#include "core/translate/ProblemPlace.h"
#include "core/translate/TranslationCheck.h"

#include <QTest>

// Where each kind of problem the check finds shows in the destination line.
class TestProblemPlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeOfEachProblem_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("shown"); // the destination from the place on
        QTest::newRow("missing piece: the text's start") << "k=Copy %1 now" << "k=Kopiere jetzt" << "Kopiere jetzt";
        QTest::newRow("extra piece: the piece") << "k=Copy now" << "k=Kopiere %1 jetzt" << "%1 jetzt";
        QTest::newRow("missing and extra: the extra piece") << "k=Copy %1 now" << "k=Kopiere %2 jetzt" << "%2 jetzt";
        QTest::newRow("leading blanks: the text's start") << "k= Copy" << "k=Kopie" << "Kopie";
        QTest::newRow("trailing blanks: where they start") << "k=Copy" << "k=Kopie  " << "  ";
        QTest::newRow("accelerator: the ampersand") << "k=&Open && close" << "k=Ö&ffnen && &schließen"
                                                    << "&ffnen && &schließen";
        QTest::newRow("accelerator lost: the text's start") << "k=&Open" << "k=Öffnen" << "Öffnen";
        QTest::newRow("untranslated: the text's start") << "k=A long text left as it was"
                                                        << "k=A long text left as it was" << "A long text left as it was";
        QTest::newRow("empty: the text's start") << "k=Copy" << "k=" << "";
        // The separator here is " = ", so the check reads the text after "k " and the place lands
        // at offset 2 of "k = Kopie", giving "= Kopie".
        QTest::newRow("longer separator: the text as the check reads it") << "k = Copy %1" << "k = Kopie" << "= Kopie";
        QTest::newRow("tag changed in form: the text's start") << "k=<b>Bold</b>" << "k=<B class=x>Fett" << "<B class=x>Fett";
    }

    void placeOfEachProblem()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, shown);
        // Only a source containing " = " switches to the wider separator; every other row uses
        // "=".
        const QString separator = source.contains(QLatin1String(" = ")) ? QStringLiteral(" = ") : QStringLiteral("=");
        const CheckRules rules(0, separator, QString());
        const QList<PlaceholderProblem> problems = checkPairedLine(rules, 0, destination, 0, source);
        // Every row must yield at least one problem, otherwise there is no place to compare.
        QVERIFY(!problems.isEmpty());
        // For the empty row, "k=" has length 2, the place is 2, and mid(2) gives the empty text
        // expected.
        QCOMPARE(destination.mid(problemPlace(rules, 0, destination, problems.first())), shown);
    }

    // A key only one file has is shown from its line's start.
    void keyOfOneFileIsAtTheLinesStart()
    {
        const CheckRules rules(0, QStringLiteral("="), QString());
        const QString line = QStringLiteral("extra=line");
        // A line without a partner is passed as unpaired with an empty source, and exactly one
        // problem is expected for it.
        const QList<PlaceholderProblem> extra = checkPairedLine(rules, 3, line, KeyPairing::kUnpaired, QString());
        QCOMPARE(extra.size(), 1);
        QCOMPARE(problemPlace(rules, 3, line, extra.first()), 0);
        // The problem built by missingKeyProblem is placed at the line's start as well.
        QCOMPARE(problemPlace(rules, 3, line, missingKeyProblem(rules, 3, line)), 0);
    }
};

QTEST_GUILESS_MAIN(TestProblemPlace)
#include "tst_problemplace.moc"
