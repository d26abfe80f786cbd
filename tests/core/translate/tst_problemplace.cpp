#include "core/translate/LineRoles.h"
#include "core/translate/PlaceholderCheck.h"
#include "core/translate/ProblemPlace.h"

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
        QTest::newRow("key changed: the line's start") << "key=Copy" << "kee=Kopie" << "kee=Kopie";
        QTest::newRow("longer separator: the text as the check reads it") << "k = Copy %1" << "k = Kopie" << "= Kopie";
        QTest::newRow("tag changed in form: the text's start") << "k=<b>Bold</b>" << "k=<B class=x>Fett" << "<B class=x>Fett";
    }

    void placeOfEachProblem()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, shown);
        const QString separator = source.contains(QLatin1String(" = ")) ? QStringLiteral(" = ") : QStringLiteral("=");
        const LineRoles roles(0, separator, QString());
        const QList<PlaceholderProblem> problems = checkTranslatedLine(0, source, destination, roles);
        QVERIFY(!problems.isEmpty());
        QCOMPARE(destination.mid(problemPlace(0, source, destination, problems.first(), roles)), shown);
    }

    void lineCountProblemIsAtTheLinesStart()
    {
        const std::optional<LineProblem> problem = lineCountProblem(3, 4);
        QVERIFY(problem);
        const LineRoles roles(0, QStringLiteral("="), QString());
        QCOMPARE(problemPlace(3, QString(), QStringLiteral("extra=line"), problem->problem, roles), 0);
    }
};

QTEST_GUILESS_MAIN(TestProblemPlace)
#include "tst_problemplace.moc"
