/*
 * Tests the free functions behind the job list: date text, building row cells and reading them
 * back, sort keys set by header clicks, stable row ordering, and the pre-110 layout check, column
 * insertion and settings update. Most slots compare a pure function's result with data rows; the
 * settings slots write a file in a temporary folder and compare its bytes.
 */
#include "core/jobs/JobFileConversion.h"
#include "core/jobs/JobRow.h"
#include "core/jobs/JobSort.h"
#include "core/settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestJobRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dateText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale american(QLocale::English, QLocale::UnitedStates);
        const QDate date(2024, 2, 1);
        // Date and time follow the locale's short formats, both with a two-digit year.
        QTest::newRow("German") << german << QDateTime(date, QTime(13, 5, 7)) << "01.02.24 13:05:07";
        QTest::newRow("American") << american << QDateTime(date, QTime(13, 5, 7)) << "2/1/24 1:05:07 PM";
        // Exactly midnight drops the time part, while one millisecond later keeps it, shown as
        // 00:00:00.
        QTest::newRow("exactly midnight") << german << QDateTime(date, QTime(0, 0)) << "01.02.24";
        QTest::newRow("just after midnight") << german << QDateTime(date, QTime(0, 0, 0, 1))
                                             << "01.02.24 00:00:00";
    }

    void dateText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QCOMPARE(jobDateText(when, locale), text);
    }

    void rowCellsFollowTheColumns()
    {
        TrcTrans job;
        job.sProgName = QStringLiteral("Prog");
        job.sProgVersion = QStringLiteral("2.1");
        job.sLangSrc = QStringLiteral("de");
        job.sLangDest = QStringLiteral("en");
        job.sLangFileSrc = QStringLiteral("/a,b/de.lng");
        job.sLangFileDest = QStringLiteral("/a,b/en.lng");
        job.sEmptyRows = QStringLiteral("3");
        job.sTrenner = QStringLiteral("=");
        job.sStart = QStringLiteral(";");
        job.iEncoding = 4;
        job.iLineBreaks = 1;
        const QDateTime when(QDate(2024, 2, 1), QTime(9, 30));
        // Cells follow the column order. The date cell is jobDateText with its default locale, the
        // encoding number becomes text, the twelfth cell is empty, and commas inside paths pass
        // through unchanged.
        QCOMPARE(jobRowCells(job, when),
                 QStringList({"Prog", "2.1", jobDateText(when), "de", "en", "/a,b/de.lng", "/a,b/en.lng", "3", "=",
                              ";", "4", "", "1"}));
    }

    // The line-break cell: "1" is "as the source"; anything else, and a row
    // without the cell, CR LF.
    void lineBreakCellReadsAsCrLfUnlessAsTheSource_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("lineBreaks");
        // Twelve cells, one short of the full row, so each data row adds its own line-break cell.
        const QStringList twelve{"Prog", "2.1", "", "de", "en", "de.lng", "en.lng", "0", "=", "", "4", ""};
        QTest::newRow("as the source") << twelve + QStringList{"1"} << 1;
        QTest::newRow("CR LF") << twelve + QStringList{"0"} << 0;
        QTest::newRow("empty") << twelve + QStringList{""} << 0;
        QTest::newRow("not a choice") << twelve + QStringList{"2"} << 0;
        QTest::newRow("text") << twelve + QStringList{"LF"} << 0;
        // With only twelve cells the line-break cell is absent and reads as 0.
        QTest::newRow("row from before the column") << twelve << 0;
    }

    void lineBreakCellReadsAsCrLfUnlessAsTheSource()
    {
        QFETCH(QStringList, cells);
        QFETCH(int, lineBreaks);
        QCOMPARE(jobFromRowCells(cells).iLineBreaks, lineBreaks);
    }

    void headerClicks_data()
    {
        QTest::addColumn<QList<JobSortKey>>("before");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("furtherKey");
        QTest::addColumn<QList<JobSortKey>>("after");
        using Keys = QList<JobSortKey>;
        // A key holds a column and an ascending flag. A plain click sets one ascending key, or
        // flips it when that column holds the first key. A shift click appends an ascending key,
        // or flips the one for its column in place.
        QTest::newRow("first click") << Keys{} << 2 << false << Keys{{2, true}};
        QTest::newRow("same header reverses") << Keys{{2, true}} << 2 << false << Keys{{2, false}};
        QTest::newRow("and back") << Keys{{2, false}} << 2 << false << Keys{{2, true}};
        QTest::newRow("other header starts anew") << Keys{{2, false}, {3, true}} << 0 << false << Keys{{0, true}};
        QTest::newRow("plain click on first key drops the others")
            << Keys{{2, true}, {3, true}} << 2 << false << Keys{{2, false}};
        QTest::newRow("shift adds a key") << Keys{{2, true}} << 0 << true << Keys{{2, true}, {0, true}};
        QTest::newRow("shift on a key reverses it") << Keys{{2, true}, {0, true}} << 0 << true
                                                    << Keys{{2, true}, {0, false}};
        QTest::newRow("shift without keys") << Keys{} << 1 << true << Keys{{1, true}};
    }

    void headerClicks()
    {
        QFETCH(QList<JobSortKey>, before);
        QFETCH(int, column);
        QFETCH(bool, furtherKey);
        QFETCH(QList<JobSortKey>, after);
        // clickSortKey changes the list in place.
        clickSortKey(before, column, furtherKey);
        QCOMPARE(before, after);
    }

    void sortOrder_data()
    {
        QTest::addColumn<QList<JobSortKey>>("keys");
        QTest::addColumn<QList<int>>("order");
        using Keys = QList<JobSortKey>;
        // Rows: 0 "beta|2", 1 "|1", 2 "Alpha|2", 3 "alpha|1", 4 "Gamma|"
        QTest::newRow("case ignored, empty last, ties keep their order") << Keys{{0, true}} << QList<int>{2, 3, 0, 4, 1};
        // Reversing gives Gamma, beta, then Alpha and alpha, which still tie and keep rows 2 and 3
        // in their order. The empty name of row 1 stays last.
        QTest::newRow("reversed, empty still last") << Keys{{0, false}} << QList<int>{4, 0, 2, 3, 1};
        // Rows 2 and 3 tie on column 0, and column 1 breaks the tie: "1" sorts before "2", so row
        // 3 moves ahead.
        QTest::newRow("second key") << Keys{{0, true}, {1, true}} << QList<int>{3, 2, 0, 4, 1};
        // Column 1 first: rows 1 and 3 share "1", and column 0 reversed puts "alpha" before the
        // empty name, giving 3, 1. Rows 0 and 2 share "2" and give beta before Alpha. Row 4, empty
        // in column 1, comes last.
        QTest::newRow("second key reversed") << Keys{{1, true}, {0, false}} << QList<int>{3, 1, 0, 2, 4};
    }

    void sortOrder()
    {
        QFETCH(QList<JobSortKey>, keys);
        QFETCH(QList<int>, order);
        const QList<QStringList> rows{{"beta", "2"}, {"", "1"}, {"Alpha", "2"}, {"alpha", "1"}, {"Gamma", ""}};
        QCOMPARE(sortedRowOrder(rows, keys), order);
    }

    void onlyTheTenColumnLayoutIsOld_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("old");
        // Only exactly ten columns counts as the layout before release 110; nine and eleven do
        // not.
        QTest::newRow("10") << 10 << true;
        QTest::newRow("11") << 11 << false;
        QTest::newRow("9") << 9 << false;
    }

    void onlyTheTenColumnLayoutIsOld()
    {
        QFETCH(int, columns);
        QFETCH(bool, old);
        QCOMPARE(hasPre110Layout(JobTable(columns, 2)), old);
    }

    void conversionAddsAnEmptyEncodingColumn()
    {
        JobTable table(10, 2);
        for (int column = 0; column < 10; ++column) {
            table.setWidth(column, 50 + column);
            table.setCell(column, 0, QStringLiteral("h%1").arg(column));
            table.setCell(column, 1, QStringLiteral("c%1").arg(column));
        }
        // Columns 0 to 9 keep their widths and cells, and the added column 10 is empty in both
        // rows.
        convertPre110Layout(table);
        QCOMPARE(table.columnCount(), 11);
        QCOMPARE(table.width(9), 59);
        QCOMPARE(table.width(10), 64);
        QCOMPARE(table.cell(9, 1), QStringLiteral("c9"));
        QCOMPARE(table.cell(10, 0), QString());
        QCOMPARE(table.cell(10, 1), QString());
    }

    void conversionSettingsLeaveOtherEntries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("the_zov.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Starts with a UTF-8 byte order mark and has entries in other sections, which the update
        // must leave alone.
        file.write("\xEF\xBB\xBF[GENERAL]\r\nLanguage=EN\r\nRel=100\r\n\r\n[LANG]\r\nDE=Deutsch\r\n\r\n"
                   "[TRANSPROGS]\r\n1=Prog\r\n\r\n");
        file.close();
        FileFailure failure;
        // Only Rel changes, and one entry is appended to [LANG]. The byte order mark, other keys,
        // section order and CR LF blank lines stay as they were.
        QVERIFY(writeRelease110Settings(path, &failure));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF[GENERAL]\r\nLanguage=EN\r\nRel=110\r\n\r\n"
                                            "[LANG]\r\nDE=Deutsch\r\nEL=Ελληνική\r\n\r\n"
                                            "[TRANSPROGS]\r\n1=Prog\r\n\r\n"));
    }

    void conversionSettingsErrorIsReported()
    {
        QTemporaryDir dir;
        // The Data folder is never created, so the write fails with NoFolder for the settings file
        // path.
        const QString path = dir.filePath(QStringLiteral("Data/the_zov.ini"));
        FileFailure failure;
        QVERIFY(!writeRelease110Settings(path, &failure));
        QCOMPARE(failure.reason, FailureReason::NoFolder);
        QCOMPARE(failure.kind, FileKind::SettingsFile);
        QCOMPARE(failure.path, path);
    }
};

QTEST_GUILESS_MAIN(TestJobRules)
#include "tst_jobrules.moc"
