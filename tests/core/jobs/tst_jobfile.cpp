/*
 * Checks writing and reading of the job file. The written form is a size line "columns,rows", then
 * a "cw column,width" line for every column, then a "column,row,text" line for each non-empty cell
 * in row order. Every line ends in CR LF, and the text is stored as UTF-16 with a byte order mark.
 * Reading takes numbers as far as their digits go, skips lines it cannot use and cells outside the
 * size, and picks the encoding from the mark. Damaged size lines, missing or unreadable files,
 * oversized tables and failing writes leave the table or the previous file as they were.
 */
#include "common/JobFileBytes.h"
#include "core/jobs/JobFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#ifdef Q_OS_UNIX
#include "common/FileSizeLimit.h"
#endif

namespace {

// Carriage return and line feed, which replace the marker characters in the line-break rows below.
const QChar kCr(13);
const QChar kLf(10);

// Flattens a table to one string per row, with its cells joined by "|": a three-column row holding
// only "in" in the middle reads "|in|", and an empty one reads "||".
QStringList allCells(const JobTable& table)
{
    QStringList cells;
    for (int row = 0; row < table.rowCount(); ++row)
        cells.append(table.row(row).join(u'|'));
    return cells;
}

// One cell to set, with column before row, in the order setCell takes them.
struct Cell
{
    int column;
    int row;
    QString text;
};

// A table of `columns` x `rows` (the header row counted) with these cells
// and, where given, these widths of the first columns.
JobTable tableOf(int columns, int rows, const QList<Cell>& cells, const QList<int>& widths = {})
{
    // Cells and widths are set after construction, so any column beyond the widths list keeps the
    // table's default width.
    JobTable table(columns, rows);
    for (const Cell& cell : cells)
        table.setCell(cell.column, cell.row, cell.text);
    for (int column = 0; column < widths.size(); ++column)
        table.setWidth(column, widths.at(column));
    return table;
}

// Every column's width in order, so that the widths of two tables compare in one step.
QList<int> allWidths(const JobTable& table)
{
    QList<int> widths;
    for (int column = 0; column < table.columnCount(); ++column)
        widths.append(table.width(column));
    return widths;
}

} // namespace

// Registers JobTable so that a data-driven test can use it as a column type.
Q_DECLARE_METATYPE(JobTable)

class TestJobFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected text, traced: column 1 was never given a width, yet it gets its line with 64,
    // so every column is written. The cells follow row by row, with column 0 before column 2
    // within row 0, and empty cells have no line. The commas in the last path stay as they are,
    // since the text is everything after the second comma.
    void writesSizeWidthsAndNonEmptyCellsInOrder()
    {
        JobTable table(3, 3);
        table.setWidth(0, 235);
        table.setWidth(2, 7);
        table.setCell(0, 0, QStringLiteral("_Programm"));
        table.setCell(2, 0, QStringLiteral("_Datum"));
        table.setCell(1, 1, QStringLiteral("1.0"));
        table.setCell(0, 2, QStringLiteral("C:\\Lang\\de,at,ch.lng"));
        QCOMPARE(jobFileText(table), QStringLiteral("3,3\r\ncw 0,235\r\ncw 1,64\r\ncw 2,7\r\n"
                                                    "0,0,_Programm\r\n2,0,_Datum\r\n1,1,1.0\r\n"
                                                    "0,2,C:\\Lang\\de,at,ch.lng\r\n"));
    }

    // The Greek text shows that characters beyond Latin-1 survive; jobFileBytes builds the
    // expected bytes of these lines, including the unset widths of 64.
    void writesUtf16WithByteOrderMark()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("the_zov.grd"));
        JobTable table(2, 1);
        table.setCell(1, 0, QStringLiteral("Ελληνική"));
        FileFailure failure;
        QVERIFY(writeJobFile(path, table, &failure));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), jobFileBytes({QStringLiteral("2,1"), QStringLiteral("cw 0,64"),
                                               QStringLiteral("cw 1,64"), QStringLiteral("1,0,Ελληνική")}));
    }

    // Each row gives a cell text, its stored form and what reading the stored form returns.
    void cellTextsWithLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("readBack");
        // Texts with control characters, written as "|" for CR, "/" for LF, "0" for code 0,
        // "t" for code 9, "8" for code 8 and "1" for code 1.
        const auto texts = [](const char* pattern) {
            QString text = QString::fromLatin1(pattern);
            text.replace(u'|', kCr).replace(u'/', kLf).replace(u'0', QChar(0));
            text.replace(u't', QChar(9)).replace(u'8', QChar(8)).replace(u'1', QChar(1));
            return text;
        };
        QTest::newRow("plain") << texts("a,b") << texts("a,b") << texts("a,b");
        QTest::newRow("tab without line break") << texts("atb") << texts("atb") << texts("atb");
        // Traced: CR is stored as code 9 and LF as code 8, and reading keeps only the text before
        // the break, so "A", CR, LF, "B" reads back as "A".
        QTest::newRow("CR LF") << texts("A|/B") << texts("At8B") << texts("A");
        // Code 0 is stored as code 1 and comes back as code 0; the break after "b" is stored as
        // codes 9 and 8 and is dropped on reading.
        QTest::newRow("code 0 with CR LF") << texts("a0b|/") << texts("a1bt8") << texts("a0b");
        // A lone LF would end the line in the file just as well.
        QTest::newRow("lone LF") << texts("A/3,1,B") << texts("A83,1,B") << texts("A");
    }

    void cellTextsWithLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, readBack);
        // The stored form only needs to give back the text before any break, so decoding is
        // compared with readBack and not with the original text.
        QCOMPARE(encodeCellText(text), stored);
        QCOMPARE(decodeCellText(stored), readBack);

        JobTable table(4, 4);
        table.setCell(0, 1, text);
        JobTable loaded(4, 4);
        readJobFileText(jobFileText(table), loaded);
        QCOMPARE(loaded.cell(0, 1), readBack);
        // After this one cell is cleared, every row must be empty, so no piece of the text has
        // leaked into another cell or into a line of its own.
        loaded.setCell(0, 1, QString());
        QCOMPARE(allCells(loaded), QStringList(4, QStringLiteral("|||")));
    }

    // Each row is read into a 3 x 4 table holding "old" at column 1, row 1, so the row shows
    // whether reading resized, kept or overwrote cells; widths lists every column.
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QStringList>("cells"); // rows joined with "|"

        const QList<int> defaults{64, 64, 64};
        QTest::newRow("size, widths, cells")
            << "3,2\r\ncw 0,100\r\ncw 2,30\r\n0,0,Name\r\n2,1,a,b,c\r\n" << 3 << 2 << QList<int>{100, 64, 30}
            << QStringList{"Name||", "|old|a,b,c"};
        // "3x,2y" reads as 3 columns and 2 rows, "cw 1z,77px" gives column 1 the width 77, and
        // "2a,1b,text" puts "text" at column 2, row 1: digits count up to the first other
        // character.
        QTest::newRow("numbers as far as they go")
            << "3x,2y\r\ncw 1z,77px\r\n2a,1b,text\r\n" << 3 << 2 << QList<int>{64, 77, 64}
            << QStringList{"||", "|old|text"};
        // "x,y" gives 0 columns and 0 rows, which the reader raises to one of each, so the 1 x 1
        // grid takes "only".
        QTest::newRow("not a number reads as 0") << "x,y\r\n0,0,only\r\n" << 1 << 1 << QList<int>{64}
                                                 << QStringList{"only"};
        // With 3 columns and 2 rows, column 3 and row 2 are each one past the end, so only "in"
        // lands, over "old" at 1,1, and every width stays 64.
        QTest::newRow("outside the grid skipped")
            << "3,2\r\ncw 3,500\r\n3,1,far right\r\n0,2,far down\r\n1,1,in\r\n" << 3 << 2 << defaults
            << QStringList{"||", "|in|"};
        // "cw 1" and the empty line have no comma, and "1,1" lacks its second one, so all three
        // are skipped and "old" survives beside "kept".
        QTest::newRow("lines without their commas skipped")
            << "3,2\r\ncw 1\r\n\r\n1,1\r\n0,1,kept\r\n" << 3 << 2 << defaults << QStringList{"||", "kept|old|"};
        // An empty first line changes neither count, so the table stays 3 x 4 and "x" lands at
        // column 1, row 2.
        QTest::newRow("empty size line keeps the counts")
            << "\r\n1,2,x\r\n" << 3 << 4 << defaults << QStringList{"||", "|old|", "|x|", "||"};
        // Reading does not clear the table: "old" at 1,1 is still there after a size line of 3,3.
        QTest::newRow("cells without a line keep their text")
            << "3,3\r\n0,1,new\r\n" << 3 << 3 << defaults << QStringList{"||", "new|old|", "||"};
        QTest::newRow("LF line ends") << "3,2\ncw 0,9\n2,1,z\n" << 3 << 2 << QList<int>{9, 64, 64}
                                      << QStringList{"||", "|old|z"};
        // Traced: the width text is 255 zeros followed by "7"; only its first 255 characters are
        // read, all of them zeros, so the width is 0 and not 7.
        QTest::newRow("width text at most 255 characters")
            << QString(QStringLiteral("1,1\r\ncw 0,") + QString(255, u'0') + QStringLiteral("7\r\n")) << 1 << 1
            << QList<int>{0} << QStringList{""};
        QTest::newRow("at least one row and column") << "0,0\r\n" << 1 << 1 << QList<int>{64} << QStringList{""};
    }

    void reads()
    {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QList<int>, widths);
        QFETCH(QStringList, cells);
        JobTable table(3, 4);
        table.setCell(1, 1, QStringLiteral("old"));
        readJobFileText(text, table);
        QCOMPARE(table.columnCount(), columns);
        QCOMPARE(table.rowCount(), rows);
        for (int column = 0; column < columns; ++column)
            QCOMPARE(table.width(column), widths.at(column));
        QCOMPARE(allCells(table), cells);
    }

    void byteOrderMarkDecidesTheEncoding_data()
    {
        // Each row holds the same two lines in another encoding; reading must find 2 columns and
        // "Übersetzung" every time.
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("2,2\r\n1,1,Übersetzung\r\n");
        QTest::newRow("UTF-16 LE") << jobFileBytes({QStringLiteral("2,2"), QStringLiteral("1,1,Übersetzung")});
        // An odd byte after the UTF-16 text must not keep the file from being read.
        QTest::newRow("UTF-16 LE, a stray last byte")
            << jobFileBytes({QStringLiteral("2,2"), QStringLiteral("1,1,Übersetzung")}) + 'x';
        QStringEncoder bigEndian(QStringConverter::Utf16BE);
        // FE FF is the big-endian UTF-16 byte order mark, and EF BB BF in the next row is the
        // UTF-8 one.
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF" + QByteArray(bigEndian.encode(text)));
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF" + text.toUtf8());
        QTest::newRow("no mark: UTF-8") << text.toUtf8();
        // toLatin1 turns Ü into a lone byte that is not valid UTF-8, so the Windows-1252 fallback
        // has to give Ü back.
        QTest::newRow("no mark, not UTF-8: Windows-1252") << text.toLatin1();
    }

    void byteOrderMarkDecidesTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("the_zov.grd"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The table starts with 11 columns, so a count of 2 afterwards shows that the size line
        // was decoded as well.
        JobTable table(11, 2);
        JobFileProblem problem;
        QCOMPARE(readJobFile(path, table, &problem), JobFileRead::Read);
        QCOMPARE(table.columnCount(), 2);
        QCOMPARE(table.cell(1, 1), QStringLiteral("Übersetzung"));
    }

    void roundTripsThroughTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("the_zov.grd"));
        JobTable table(11, 3);
        table.setWidth(5, 300);
        table.setCell(0, 0, QStringLiteral("_Programm"));
        // A path with commas and a space checks that the cell text is taken whole after the second
        // comma.
        table.setCell(5, 1, QStringLiteral("/home/a,b/de, at.lng"));
        table.setCell(10, 2, QStringLiteral("4"));
        FileFailure failure;
        QVERIFY(writeJobFile(path, table, &failure));
        // loaded starts as a default table, so everything it ends with comes from the file.
        JobTable loaded;
        JobFileProblem problem;
        QCOMPARE(readJobFile(path, loaded, &problem), JobFileRead::Read);
        QCOMPARE(allCells(loaded), allCells(table));
        QCOMPARE(loaded.width(5), 300);
    }

    // Whatever shape the grid has, the file it writes reads back to the same
    // table: rows without any cell have no line in the file, yet count.
    void everyWrittenShapeReadsBack_data()
    {
        // Each row is a table whose shape is written and then read back; the last row sits at the
        // cell limit, with its only cell in its very last row.
        QTest::addColumn<JobTable>("table");
        const QString job = QStringLiteral("job");
        QTest::newRow("smallest") << JobTable();
        // There are no cell lines at all, so the four rows come from the size line alone.
        QTest::newRow("one column, four empty rows") << JobTable(1, 4);
        QTest::newRow("header row alone") << tableOf(12, 1, {{0, 0, QStringLiteral("_Programm")}});
        QTest::newRow("empty header row alone") << JobTable(12, 1);
        QTest::newRow("header and the one empty row of a new grid")
            << tableOf(12, 2, {{0, 0, QStringLiteral("_Programm")}, {11, 0, QStringLiteral("_Übersetzer")}});
        QTest::newRow("one job row") << tableOf(12, 2, {{0, 1, job}, {11, 1, QStringLiteral("Google")}});
        QTest::newRow("empty rows between and after jobs")
            << tableOf(12, 7, {{0, 0, QStringLiteral("_Programm")}, {0, 2, job}, {5, 4, job}});
        QTest::newRow("jobs in the last row only") << tableOf(3, 40, {{2, 39, job}});
        // 5000 rows without cells give a file of only a size line and twelve width lines, which
        // must still pass the check on the size line.
        QTest::newRow("many empty rows") << JobTable(12, 5000);
        QTest::newRow("many columns, one row") << tableOf(300, 1, {{299, 0, job}});
        // The table's own widths are the reference, so whatever setWidth makes of -5 has to
        // survive the file.
        QTest::newRow("a negative width is none") << tableOf(2, 1, {}, {-5, 7});
        // The largest int must survive as a width through writing and reading.
        QTest::newRow("widths 0 and large") << tableOf(3, 2, {{1, 1, job}}, {0, 1, std::numeric_limits<int>::max()});
        QTest::newRow("as many cells as a job file holds")
            << tableOf(10, int(kMaxJobFileCells / 10), {{9, int(kMaxJobFileCells / 10) - 1, job}});
    }

    void everyWrittenShapeReadsBack()
    {
        QFETCH(JobTable, table);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("the_zov.grd"));
        FileFailure failure;
        QVERIFY(writeJobFile(path, table, &failure));
        JobTable loaded;
        JobFileProblem problem;
        QCOMPARE(readJobFile(path, loaded, &problem), JobFileRead::Read);
        // On failure, the message shows the size line that the reader judged damaged.
        QVERIFY2(!problem.occurred(), qPrintable(problem.damagedSizeLine));
        QCOMPARE(loaded.columnCount(), table.columnCount());
        QCOMPARE(loaded.rowCount(), table.rowCount());
        QCOMPARE(allWidths(loaded), allWidths(table));
        QCOMPARE(allCells(loaded), allCells(table));
    }

    // A table the file could not give back is not written; the file before stays.
    void tableBeyondTheFilesCellsIsNotWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("the_zov.grd"));
        FileFailure failure;
        // A sound 12 x 2 file comes first, so that the refused write can be seen to leave it in
        // place.
        QVERIFY(writeJobFile(path, JobTable(12, 2), &failure));
        // One cell past the limit, in a single column; the failure text must name the limit.
        const JobTable tooLarge(1, int(kMaxJobFileCells) + 1);
        QVERIFY(!writeJobFile(path, tooLarge, &failure));
        QVERIFY(failure.failed());
        QVERIFY2(failure.systemText.contains(QString::number(kMaxJobFileCells)), qPrintable(failure.systemText));
        JobTable loaded;
        JobFileProblem problem;
        QCOMPARE(readJobFile(path, loaded, &problem), JobFileRead::Read);
        QCOMPARE(loaded.rowCount(), 2);
    }

    void missingFileLeavesTheTable()
    {
        QTemporaryDir dir;
        JobTable table(11, 2);
        table.setCell(0, 0, QStringLiteral("kept"));
        JobFileProblem problem;
        // A missing file is not an error: the result is Missing, and the table keeps its size and
        // its cell.
        QCOMPARE(readJobFile(dir.filePath(QStringLiteral("none.grd")), table, &problem), JobFileRead::Missing);
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.cell(0, 0), QStringLiteral("kept"));
    }

    void unreadableFileIsAnErrorWithItsReason()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("the_zov.grd"));
        QVERIFY(QDir().mkpath(path)); // a folder cannot be read as a file
        JobTable table(11, 2);
        JobFileProblem problem;
        // A folder in the file's place fails the read with its reason and path, and the table
        // keeps its two rows.
        QCOMPARE(readJobFile(path, table, &problem), JobFileRead::Failed);
        QCOMPARE(problem.failure.action, FileAction::Read);
        QCOMPARE(problem.failure.reason, FailureReason::IsFolder);
        QCOMPARE(problem.failure.path, path);
        QCOMPARE(table.rowCount(), 2);
    }

    // A size line no sound file has would make the grid take gigabytes at
    // every start: the file is reported as damaged and left untouched.
    void damagedSizeLineIsReportedAndTheFileKept_data()
    {
        QTest::addColumn<QString>("sizeLine");
        QTest::newRow("rows beyond reason") << "11,400000000";
        QTest::newRow("both counts beyond reason") << "99999,99999";
        // A sound file has a width line for each column, so 26 columns cannot fit into the 24
        // lines built below.
        QTest::newRow("more columns than lines") << "26,2";
        QTest::newRow("one cell more than a job file holds") << QStringLiteral("1,%1").arg(kMaxJobFileCells + 1);
    }

    void damagedSizeLineIsReportedAndTheFileKept()
    {
        QFETCH(QString, sizeLine);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("the_zov.grd"));
        QStringList lines{sizeLine};
        for (int column = 0; column < 11; ++column)
            lines << QStringLiteral("cw %1,64").arg(column) << QStringLiteral("%1,0,Header").arg(column);
        lines << QStringLiteral("0,1,Job"); // 24 lines: 11,25 would still fit
        const QByteArray bytes = jobFileBytes(lines);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        JobTable table(11, 2);
        table.setCell(0, 0, QStringLiteral("kept"));
        JobFileProblem problem;
        // Failed without a file-system failure marks a damaged file rather than an I/O error; the
        // problem carries the size line and the line count for the report.
        QCOMPARE(readJobFile(path, table, &problem), JobFileRead::Failed);
        QVERIFY(!problem.failure.failed());
        QCOMPARE(problem.damagedSizeLine, sizeLine);
        QCOMPARE(problem.lineCount, 24);
        // Neither the table nor the file changes: the table keeps its cell, and the bytes on disk
        // are the ones written.
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.cell(0, 0), QStringLiteral("kept"));
        QFile reread(path);
        QVERIFY(reread.open(QIODevice::ReadOnly));
        QCOMPARE(reread.readAll(), bytes);
    }

    void unwritableFolderIsAnErrorWithItsReason()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Data/the_zov.grd")); // no Data folder
        FileFailure failure;
        // The write must fail with NoFolder and name the path it tried.
        QVERIFY(!writeJobFile(path, JobTable(11, 1), &failure));
        QCOMPARE(failure.action, FileAction::Write);
        QCOMPARE(failure.reason, FailureReason::NoFolder);
        QCOMPARE(failure.path, path);
    }

#ifdef Q_OS_UNIX
    void failedWriteLeavesThePreviousFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("the_zov.grd"));
        JobTable small(11, 2);
        small.setCell(0, 1, QStringLiteral("Job"));
        FileFailure failure;
        QVERIFY(writeJobFile(path, small, &failure));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        // The 199 job lines make the file grow by far more than the 100 bytes that the limit
        // allows beyond the old size.
        JobTable large(11, 200);
        for (int row = 1; row < large.rowCount(); ++row)
            large.setCell(0, row, QStringLiteral("Job %1").arg(row));
        // Writes beyond the size limit fail, as on a full disk.
        bool written = true;
        {
            // The limit lives only in this block, around the one write.
            FileSizeLimit limit(before.size() + 100);
            written = writeJobFile(path, large, &failure);
        }

        QVERIFY(!written);
        // The failing write is reported as a full disk.
        QCOMPARE(failure.reason, FailureReason::DiskFull);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // Only the job file is in the folder, so the failed write leaves no other file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("the_zov.grd")});
    }
#endif
};

QTEST_GUILESS_MAIN(TestJobFile)
#include "tst_jobfile.moc"
