#pragma once

#include "core/jobs/JobSort.h"
#include "core/jobs/JobTable.h"
#include "core/jobs/TrcTrans.h"

#include <QHash>
#include <QObject>

class QTableWidget;
class QWidget;

// The topmost selected row of the job grid, which every operation on "the
// selected job" works on; without a selection the current row, and without
// that the first job row. -1 when the grid holds the header row alone.
int selectedJobRow(const QTableWidget& grid);

// The text of a cell of the job grid as the job file holds it (empty for a
// cell never filled). Path cells show only the file name, with the full path
// as their tooltip, the encoding cell shows the encoding's name and the
// line-break cell the choice's.
QString jobCellText(const QTableWidget& grid, int row, int column);

// The texts of a row's cells.
QStringList jobRowTexts(const QTableWidget& grid, int row);

// The jobs of the grid's rows, leaving out a row without a program name.
QList<TrcTrans> jobsInGrid(const QTableWidget& grid);

// The behaviour of the job grid `asgTrans` on a QTableWidget. The job file's
// row 0 is the table's header (it never sorts or moves), so file row r is
// table row r - 1. Rows are selected whole, cells are not edited, columns can
// be resized but not dragged (every reader addresses fields by fixed column),
// and a header click sorts the job rows. Room to spare in a wider window goes
// to the two path columns and the date column widens to fit its texts; the
// job file keeps the columns' own widths.
class JobGrid : public QObject
{
    Q_OBJECT

public:
    explicit JobGrid(QTableWidget* grid);

    // The grid as the job file holds it, header row included.
    JobTable table() const;
    // Shows a table: counts, header texts, cells and widths.
    void show(const JobTable& table);

    void setRowCells(int row, const QStringList& cells);
    void appendRow();
    // Removes a row and selects the row that takes its place (or the new last row).
    void removeRow(int row);
    // Selects one job row alone.
    void selectJobRow(int row);
    // What the line-break cells of jobs that take the source's line breaks show.
    void setAsSourceText(const QString& text);

    // A header click: sorts the job rows when there are at least two; with
    // `furtherKey` the column becomes a further sort key.
    void sortByHeaderClick(int column, bool furtherKey);
    QList<JobSortKey> sortKeys() const { return m_sortKeys; }

Q_SIGNALS:
    // A key typed in the grid, as its character (Enter is character 13).
    void keyPressed(QChar key);
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCellText(int row, int column, const QString& text);
    void showSortIndicator();
    void fitPathColumns();
    // The width the date column needs to show its widest text whole.
    int storedColumnNeed() const;

    QTableWidget* m_grid;
    // Known from the start: the filter still sees events while the table is
    // being destroyed, when it can no longer be asked for its viewport.
    QWidget* m_viewport;
    QList<JobSortKey> m_sortKeys;
    // By column, the width shown beyond the column's own (which the job file keeps).
    QHash<int, int> m_roomGiven;
    bool m_fittingColumns = false;
};

// Suspends a widget's repainting for its lifetime; the earlier state comes
// back however the scope is left, so a failed load or save never leaves the
// grid frozen.
class RepaintSuspension
{
public:
    explicit RepaintSuspension(QWidget* widget);
    ~RepaintSuspension();
    RepaintSuspension(const RepaintSuspension&) = delete;
    RepaintSuspension& operator=(const RepaintSuspension&) = delete;

private:
    QWidget* m_widget;
    bool m_wasEnabled;
};
