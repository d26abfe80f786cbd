#include "gui/main/JobGrid.h"

#include "core/jobs/JobRow.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int kMinimumJobsToSort = 2;

} // namespace

int selectedJobRow(const QTableWidget& grid)
{
    if (grid.rowCount() == 0)
        return -1;
    const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
    if (!ranges.isEmpty()) {
        int top = ranges.first().topRow();
        for (const QTableWidgetSelectionRange& range : ranges)
            top = std::min(top, range.topRow());
        return top;
    }
    return std::max(grid.currentRow(), 0);
}

QString jobCellText(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

QStringList jobRowTexts(const QTableWidget& grid, int row)
{
    QStringList texts;
    for (int column = 0; column < grid.columnCount(); ++column)
        texts.append(jobCellText(grid, row, column));
    return texts;
}

QList<TrcTrans> jobsInGrid(const QTableWidget& grid)
{
    QList<TrcTrans> jobs;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const TrcTrans job = jobFromRowCells(jobRowTexts(grid, row));
        if (!job.sProgName.isEmpty())
            jobs.append(job);
    }
    return jobs;
}

JobGrid::JobGrid(QTableWidget* grid)
    : QObject(grid)
    , m_grid(grid)
{
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->setSortingEnabled(false);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        sortByHeaderClick(column, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &JobGrid::doubleClicked);
    m_grid->installEventFilter(this);
}

JobTable JobGrid::table() const
{
    JobTable table(m_grid->columnCount(), m_grid->rowCount() + 1);
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        table.setWidth(column, m_grid->columnWidth(column));
        if (const QTableWidgetItem* header = m_grid->horizontalHeaderItem(column))
            table.setCell(column, 0, header->text());
        for (int row = 0; row < m_grid->rowCount(); ++row)
            table.setCell(column, row + 1, jobCellText(*m_grid, row, column));
    }
    return table;
}

void JobGrid::show(const JobTable& table)
{
    m_grid->setColumnCount(table.columnCount());
    m_grid->setRowCount(table.rowCount() - 1);
    for (int column = 0; column < table.columnCount(); ++column) {
        // Every column gets a header item, so an empty header text shows empty, not a number.
        QTableWidgetItem* header = m_grid->horizontalHeaderItem(column);
        if (!header)
            m_grid->setHorizontalHeaderItem(column, new QTableWidgetItem(table.cell(column, 0)));
        else if (header->text() != table.cell(column, 0))
            header->setText(table.cell(column, 0));
        m_grid->setColumnWidth(column, table.width(column));
    }
    for (int row = 1; row < table.rowCount(); ++row)
        setRowCells(row - 1, table.row(row));
    if (m_grid->rowCount() > 0 && m_grid->selectedRanges().isEmpty())
        m_grid->selectRow(0);
}

void JobGrid::setCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = m_grid->item(row, column)) {
        if (item->text() != text)
            item->setText(text);
    } else if (!text.isEmpty()) {
        m_grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

void JobGrid::setRowCells(int row, const QStringList& cells)
{
    const int columns = std::min(int(cells.size()), m_grid->columnCount());
    for (int column = 0; column < columns; ++column)
        setCellText(row, column, cells.at(column));
}

void JobGrid::appendRow()
{
    m_grid->insertRow(m_grid->rowCount());
}

void JobGrid::removeRow(int row)
{
    m_grid->removeRow(row);
    m_grid->clearSelection();
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(std::min(row, m_grid->rowCount() - 1));
}

void JobGrid::sortByHeaderClick(int column, bool furtherKey)
{
    if (m_grid->rowCount() < kMinimumJobsToSort) {
        showSortIndicator();
        return;
    }
    clickSortKey(m_sortKeys, column, furtherKey);
    const JobTable before = table();
    QList<QStringList> rows;
    for (int row = 1; row < before.rowCount(); ++row)
        rows.append(before.row(row));
    const QList<int> order = sortedRowOrder(rows, m_sortKeys);

    const int selected = selectedJobRow(*m_grid);
    QList<QList<QTableWidgetItem*>> items(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < m_grid->columnCount(); ++col)
            items[row].append(m_grid->takeItem(row, col));
    }
    for (int row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < m_grid->columnCount(); ++col) {
            if (QTableWidgetItem* item = items.at(order.at(row)).at(col))
                m_grid->setItem(row, col, item);
        }
    }
    // The job that was selected stays selected at its new place.
    m_grid->clearSelection();
    m_grid->selectRow(int(order.indexOf(selected)));
    showSortIndicator();
}

void JobGrid::showSortIndicator()
{
    QHeaderView* header = m_grid->horizontalHeader();
    if (m_sortKeys.isEmpty())
        header->setSortIndicator(-1, Qt::AscendingOrder);
    else
        header->setSortIndicator(m_sortKeys.first().column,
                                 m_sortKeys.first().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

bool JobGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty())
            Q_EMIT keyPressed(text.at(0));
    }
    return QObject::eventFilter(watched, event);
}

RepaintSuspension::RepaintSuspension(QWidget* widget)
    : m_widget(widget)
    , m_wasEnabled(widget->updatesEnabled())
{
    m_widget->setUpdatesEnabled(false);
}

RepaintSuspension::~RepaintSuspension()
{
    m_widget->setUpdatesEnabled(m_wasEnabled);
}
