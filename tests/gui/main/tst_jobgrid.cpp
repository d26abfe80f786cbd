#include "gui/main/JobGrid.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

QStringList columnTexts(const QTableWidget& grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts.append(jobCellText(grid, row, column));
    return texts;
}

// A grid of three columns with the header texts H0..H2 and one job row per name.
void fill(QTableWidget& grid, const QStringList& names, const QStringList& versions = {})
{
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
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, centre);
}

} // namespace

class TestJobGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerRowIsRowZeroOfTheTable()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        fill(grid, {QStringLiteral("a"), QString()});
        grid.setColumnWidth(2, 123);
        const JobTable table = jobs.table();
        QCOMPARE(table.columnCount(), 3);
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.row(0), QStringList({"H0", "H1", "H2"}));
        QCOMPARE(table.row(1), QStringList({"a", "", ""}));
        QCOMPARE(table.row(2), QStringList({"", "", ""}));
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
        jobs.show(table);
        QCOMPARE(grid.columnCount(), 4);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
        // An empty header text shows empty, not the column number.
        QCOMPARE(grid.horizontalHeaderItem(3)->text(), QString());
        QCOMPARE(jobCellText(grid, 0, 0), QString());
        QCOMPARE(jobCellText(grid, 1, 1), QStringLiteral("x"));
        QCOMPARE(grid.columnWidth(3), 99);
        QCOMPARE(jobs.table().row(2), table.row(2));

        jobs.show(JobTable(4, 1)); // the header row alone
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(selectedJobRow(grid), -1);
    }

    void gridSettings()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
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
        QCOMPARE(selectedJobRow(grid), 0); // nothing selected: the first job row
        grid.setCurrentCell(3, 0);
        grid.setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 2), true);
        QCOMPARE(selectedJobRow(grid), 1);
    }

    void headerClicksSort()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        fill(grid, {QStringLiteral("beta"), QString(), QStringLiteral("Alpha"), QStringLiteral("alpha")},
             {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")});
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.selectRow(0); // "beta"

        clickHeader(grid, 0);
        QCOMPARE(columnTexts(grid, 0), QStringList({"Alpha", "alpha", "beta", ""}));
        QCOMPARE(columnTexts(grid, 1), QStringList({"1", "2", "2", "1"}));
        QCOMPARE(selectedJobRow(grid), 2); // the selected job moved with its row
        QCOMPARE(grid.horizontalHeaderItem(0)->text(), QStringLiteral("H0"));

        clickHeader(grid, 0);
        QCOMPARE(columnTexts(grid, 0), QStringList({"beta", "Alpha", "alpha", ""}));

        clickHeader(grid, 1, Qt::ShiftModifier);
        QCOMPARE(jobs.sortKeys(), (QList<JobSortKey>{{0, false}, {1, true}}));
        QCOMPARE(columnTexts(grid, 0), QStringList({"beta", "Alpha", "alpha", ""}));
        clickHeader(grid, 1, Qt::ShiftModifier);
        QCOMPARE(columnTexts(grid, 0), QStringList({"beta", "alpha", "Alpha", ""}));
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), 0);
    }

    void oneJobIsNotSorted()
    {
        QTableWidget grid;
        JobGrid jobs(&grid);
        fill(grid, {QStringLiteral("only")});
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
        QCOMPARE(columnTexts(grid, 0), QStringList({"a", "c"}));
        QCOMPARE(selectedJobRow(grid), 1);
        jobs.removeRow(1);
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
        QCOMPARE(keys.at(0).at(0).value<QChar>(), QChar(13));
        QCOMPARE(keys.at(1).at(0).value<QChar>(), QChar(u'a'));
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

QTEST_MAIN(TestJobGrid)
#include "tst_jobgrid.moc"
