/*
 * Tests JobGrid, which attaches to a QTableWidget and gives it the job-list behaviour. It reads
 * the grid back as a JobTable whose row zero holds the header texts, and shows a JobTable, keeping
 * each stored text while the cell displays a shorter form. It also gives spare width to the path
 * columns, sorts on header clicks, selects a row after a removal and reports typed keys. Each test
 * wraps a plain QTableWidget in a JobGrid before filling or showing, then checks the widget
 * directly or through the free helpers jobCellText and selectedJobRow. The last test checks that
 * nested RepaintSuspension scopes restore the update state each one found.
 */
#include "gui/main/JobGrid.h"

#include "core/jobs/JobRow.h"

#include <QHeaderView>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

// Reads through jobCellText rather than item text, so a comparison sees the stored job text even
// where the cell displays a shortened form.
QStringList columnTexts(const QTableWidget& grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts.append(jobCellText(grid, row, column));
    return texts;
}

// A job table of the job file's eleven columns at their design widths, with one job row.
JobTable elevenColumns(const QStringList& job)
{
    // These widths add up to 937 pixels. Later tests expect 235 for the name column, 110 for the
    // date column and 61 and 55 for the two path columns, which are entries 0, 2, 5 and 6 here.
    const int widths[] = {235, 83, 110, 53, 53, 61, 55, 55, 92, 61, 79};
    // Eleven columns and two table rows: row 0 becomes the grid header and row 1 the single job
    // row. job.value() yields an empty text past the list's end, so a one-entry list fills only
    // column 0.
    JobTable table(11, 2);
    for (int column = 0; column < 11; ++column) {
        table.setWidth(column, widths[column]);
        table.setCell(column, 0, QStringLiteral("H%1").arg(column));
        table.setCell(column, 1, job.value(column));
    }
    return table;
}

// A grid of three columns with the header texts H0..H2 and one job row per name.
void fill(QTableWidget& grid, const QStringList& names, const QStringList& versions = {})
{
    // Only columns 0 and 1 get items; column 2 stays without any. versions.value() gives an empty
    // text for rows beyond a shorter list, so the default fills column 1 with empty items.
    grid.setColumnCount(3);
    grid.setHorizontalHeaderLabels({QStringLiteral("H0"), QStringLiteral("H1"), QStringLiteral("H2")});
    grid.setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        grid.setItem(row, 0, new QTableWidgetItem(names.at(row)));
        grid.setItem(row, 1, new QTableWidgetItem(versions.value(row)));
    }
}

void clickHeader(QTableWidget& grid, int column, Qt::KeyboardModifiers modifiers = {})
{
    QHeaderView* header = grid.horizontalHeader();
    // Clicks the middle of the section in header viewport coordinates. sectionViewportPosition
    // already takes any horizontal scroll into account, so the click lands on the intended column.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    // The modifiers reach the header as part of the click, which is how a shift-click adds a
    // further sort key in headerClicksSort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, centre);
}

} // namespace

class TestJobGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // JobGrid is built before the grid is filled, so table() reads the widget when called rather
    // than copying it at construction.
    void headerRowIsRowZeroOfTheTable()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        fill(grid, {QStringLiteral("a"), QString()});
        grid.setColumnWidth(2, 123);
        const JobTable table = jobs.table();
        QCOMPARE(table.columnCount(), 3);
        // Three table rows: the header row plus two job rows. The second job row and the item-less
        // column 2 both read back as empty texts.
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.row(0), QStringList({"H0", "H1", "H2"}));
        QCOMPARE(table.row(1), QStringList({"a", "", ""}));
        QCOMPARE(table.row(2), QStringList({"", "", ""}));
        // Widths are read from the widget, so a width set directly on the grid appears in the
        // table.
        QCOMPARE(table.width(2), 123);
    }

    void showsATable()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        fill(grid, {QStringLiteral("old")});
        JobTable table(4, 3);
        table.setCell(0, 0, QStringLiteral("Name"));
        table.setCell(1, 2, QStringLiteral("x"));
        table.setWidth(3, 99);
        // show() replaces what fill() put there. The 3-row table yields 2 grid rows, because its
        // row 0 becomes the header labels.
        jobs.show(table);
        QCOMPARE(grid.columnCount(), 4);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
        // An empty header text shows empty, not the column number.
        QCOMPARE(grid.horizontalHeaderItem(3)->text(), QString());
        // Cells never set in the table show as empty texts.
        QCOMPARE(jobCellText(grid, 0, 0), QString());
        QCOMPARE(jobCellText(grid, 1, 1), QStringLiteral("x"));
        QCOMPARE(grid.columnWidth(3), 99);
        // Showing and reading back round-trips a job row unchanged.
        QCOMPARE(jobs.table().row(2), table.row(2));

        jobs.show(JobTable(4, 1)); // the header row alone
        // With no job rows, selectedJobRow reports -1 rather than the 0 it reports for an
        // unselected grid with rows.
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(selectedJobRow(grid), -1);
    }

    // Each case gives a column, the text stored in it, the text the cell shows and the cell's
    // tooltip. Path columns show the part after the last slash or backslash and keep the full path
    // as tooltip; a path ending in a separator has no such part and shows whole. The encoding
    // column shows a name looked up by index. An index outside the lookup, or a text that is not a
    // number, is shown as stored. No other column gets a tooltip.
    void cellsShowShortTextsAndKeepTheStoredOnes_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("source path") << int(kColLangFileSrc) << "/data/lang/English.lng" << "English.lng"
                                     << "/data/lang/English.lng";
        QTest::newRow("Windows path") << int(kColLangFileDest) << "C:\\Lang\\German.lng" << "German.lng"
                                      << "C:\\Lang\\German.lng";
        QTest::newRow("path ending in a separator") << int(kColLangFileDest) << "/data/" << "/data/" << "/data/";
        QTest::newRow("encoding index") << int(kColEncoding) << "4" << "UTF8" << "";
        QTest::newRow("first encoding") << int(kColEncoding) << "0" << "ASCII" << "";
        QTest::newRow("code page") << int(kColEncoding) << "6" << "windows-1251" << "";
        QTest::newRow("encoding outside the table") << int(kColEncoding) << "35" << "35" << "";
        QTest::newRow("encoding not a number") << int(kColEncoding) << "UTF8" << "UTF8" << "";
        QTest::newRow("other column") << int(kColTrenner) << "/" << "/" << "";
    }

    void cellsShowShortTextsAndKeepTheStoredOnes()
    {
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, toolTip);
        QTableWidget grid;
        JobGrid jobs(&grid);
        // Eleven empty strings, one per column; only the column under test is set.
        QStringList job(11);
        job[column] = stored;
        jobs.show(elevenColumns(job));
        QCOMPARE(grid.item(0, column)->text(), shown);
        QCOMPARE(grid.item(0, column)->toolTip(), toolTip);
        // The job file gets what was stored, not what the cell shows.
        QCOMPARE(jobCellText(grid, 0, column), stored);
        // Row 1 of the read-back table must equal the input, so the display mapping never leaks
        // into what is stored.
        QCOMPARE(jobs.table().row(1), job);
    }

    void roomToSpareGoesToThePathColumns()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        const JobTable table = elevenColumns({QStringLiteral("Job")});
        jobs.show(table);
        // 1400 pixels is wider than the 937-pixel sum of the design widths, so there is room to
        // spare.
        grid.resize(1400, 300);
        grid.show();
        // Column stretching happens on resize and show events, so the checks wait for the window
        // and use QTRY_COMPARE to let layout settle.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // No empty space after the last column, and the room went to the paths.
        QTRY_COMPARE(grid.horizontalHeader()->length(), grid.viewport()->width());
        QVERIFY(grid.columnWidth(kColLangFileSrc) > 200);
        QVERIFY(grid.columnWidth(kColLangFileDest) > 200);
        // The name column keeps its design width; only the two path columns grow.
        QCOMPARE(grid.columnWidth(kColProgName), 235);
        for (int column = 0; column < 11; ++column)
            QCOMPARE(jobs.table().width(column), table.width(column));

        // A narrower grid takes the room back, down to the columns' own widths.
        grid.resize(1000, 300);
        QTRY_COMPARE(grid.horizontalHeader()->length(), grid.viewport()->width());
        grid.resize(400, 300);
        // At 400 pixels the 937 pixels of design widths no longer fit, so both path columns drop
        // back to 61 and 55 rather than shrinking further.
        QTRY_COMPARE(grid.columnWidth(kColLangFileSrc), 61);
        QCOMPARE(grid.columnWidth(kColLangFileDest), 55);
    }

    void dateColumnFitsItsTexts()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        QStringList job(11);
        job[kColStored] = QStringLiteral("12/31/2026 11:59:59 PM");
        jobs.show(elevenColumns(job));
        // The date column must display this 12-hour date text in full even though its design width
        // is 110.
        const int needed = grid.fontMetrics().horizontalAdvance(job.at(kColStored));
        QVERIFY2(grid.columnWidth(kColStored) > needed, qPrintable(QString::number(grid.columnWidth(kColStored))));
        // The widened display does not change the width the table reports, which stays 110.
        QCOMPARE(jobs.table().width(kColStored), 110);
    }

    void gridSettings()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        // Headers are clickable but Qt's own sorting is off. Sorting is done by JobGrid's handling
        // of header clicks, as headerClicksSort shows.
        QVERIFY(!grid.horizontalHeader()->sectionsMovable());
        QVERIFY(grid.horizontalHeader()->sectionsClickable());
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid.selectionMode(), QAbstractItemView::ContiguousSelection);
        QVERIFY(grid.alternatingRowColors());
        QVERIFY(!grid.isSortingEnabled());
    }

    void selectedRowIsTheTopmostOfTheSelection()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        fill(grid, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        // With no selection, the first job row counts as selected.
        QCOMPARE(selectedJobRow(grid), 0); // nothing selected: the first job row
        grid.setCurrentCell(3, 0);
        // The current cell is row 3, but the selected range covers rows 1 to 2; the topmost
        // selected row wins over the current cell.
        grid.setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 2), true);
        QCOMPARE(selectedJobRow(grid), 1);
    }

    void headerClicksSort()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        // Names and versions are chosen so that "Alpha" and "alpha" tie on a case-insensitive name
        // comparison and differ only by version. The empty name checks where blanks go.
        fill(grid, {QStringLiteral("beta"), QString(), QStringLiteral("Alpha"), QStringLiteral("alpha")},
             {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")});
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.selectRow(0); // "beta"

        clickHeader(grid, 0);
        // The first click sorts ascending without regard to case. The empty name goes last, and
        // the tie keeps the original order, Alpha (row 2) before alpha (row 3). Column 1 moving in
        // step shows whole rows are moved.
        QCOMPARE(columnTexts(grid, 0), QStringList({"Alpha", "alpha", "beta", ""}));
        QCOMPARE(columnTexts(grid, 1), QStringList({"1", "2", "2", "1"}));
        QCOMPARE(selectedJobRow(grid), 2); // the selected job moved with its row
        // Sorting does not alter the header text.
        QCOMPARE(grid.horizontalHeaderItem(0)->text(), QStringLiteral("H0"));

        clickHeader(grid, 0);
        // A second click on the same column sorts descending, yet the empty name stays last and
        // the tied pair keeps its order, so the sort is stable.
        QCOMPARE(columnTexts(grid, 0), QStringList({"beta", "Alpha", "alpha", ""}));

        clickHeader(grid, 1, Qt::ShiftModifier);
        // A shift-click appends column 1 as an ascending secondary key, while column 0 keeps its
        // descending key. The bool in each key is true for ascending.
        QCOMPARE(jobs.sortKeys(), (QList<JobSortKey>{{0, false}, {1, true}}));
        // Alpha (version 1) already precedes alpha (version 2), so the new key changes nothing
        // visible.
        QCOMPARE(columnTexts(grid, 0), QStringList({"beta", "Alpha", "alpha", ""}));
        clickHeader(grid, 1, Qt::ShiftModifier);
        // A second shift-click flips only the secondary key to descending, which swaps the tied
        // pair.
        QCOMPARE(columnTexts(grid, 0), QStringList({"beta", "alpha", "Alpha", ""}));
        // The sort indicator stays on the primary key's column.
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), 0);
    }

    void oneJobIsNotSorted()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        fill(grid, {QStringLiteral("only")});
        // A grid with a single job row has nothing to order: no key is recorded and no indicator
        // is shown.
        jobs.sortByHeaderClick(0, false);
        QVERIFY(jobs.sortKeys().isEmpty());
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);
    }

    void removingARowSelectsTheNext()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        fill(grid, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        jobs.removeRow(1);
        // Removing the middle of three rows selects the row that took its place, "c" now at row 1.
        QCOMPARE(columnTexts(grid, 0), QStringList({"a", "c"}));
        QCOMPARE(selectedJobRow(grid), 1);
        jobs.removeRow(1);
        // Removing the last row selects the new last row, so the selection never points past the
        // end.
        QCOMPARE(selectedJobRow(grid), 0);
    }

    void typedKeysAreReported()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        QSignalSpy keys(&jobs, &JobGrid::keyPressed);
        QTest::keyClick(&grid, Qt::Key_Return);
        QTest::keyClick(&grid, Qt::Key_A);
        QCOMPARE(keys.size(), 2);
        // Return is reported as the character 13 and the A key as lowercase 'a' when no shift is
        // held.
        QCOMPARE(keys.at(0).at(0).value<QChar>(), QChar(13));
        QCOMPARE(keys.at(1).at(0).value<QChar>(), QChar(u'a'));
    }

    // As in the main window, the table owns its behaviour; while the table is
    // destroyed, events still reach the filter, which must not ask the
    // half-destroyed table anything.
    void destroyingTheTableTakesItsBehaviourAlong()
    {
        auto* grid = new QTableWidget;
        const QPointer<JobGrid> jobs = new JobGrid(grid);
        fill(*grid, {QStringLiteral("a")});
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
        // JobGrid was created with the grid as its parent, so deleting the grid destroys it too,
        // which the QPointer then shows.
        delete grid;
        QVERIFY(jobs.isNull());
    }

    void repaintingComesBackToItsEarlierState()
    {
        QTableWidget grid;
        {
            const RepaintSuspension outer(&grid);
            {
                const RepaintSuspension inner(&grid);
                QVERIFY(!grid.updatesEnabled());
            }
            QVERIFY(!grid.updatesEnabled());
        }
        QVERIFY(grid.updatesEnabled());
    }
};

// Builds the test application and runs every private slot. Including the moc output is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestJobGrid)
#include "tst_jobgrid.moc"
