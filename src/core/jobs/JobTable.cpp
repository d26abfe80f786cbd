/*
 * Keeps column widths and row cells in step: the width list defines the column count, and resize
 * and insertColumn change every row along with it, so each row holds one text per column.
 */
#include "core/jobs/JobTable.h"

#include <algorithm>

JobTable::JobTable(int columnCount, int rowCount)
{
    resize(columnCount, rowCount);
}

void JobTable::resize(int columnCount, int rowCount)
{
    // resize(0, 0) still leaves one column and the header row.
    columnCount = std::max(columnCount, 1);
    rowCount = std::max(rowCount, 1);
    m_widths.resize(columnCount, kDefaultColumnWidth);
    m_rows.resize(rowCount);
    for (QStringList& cells : m_rows)
        cells.resize(columnCount);
}

bool JobTable::contains(int column, int row) const
{
    return column >= 0 && column < columnCount() && row >= 0 && row < rowCount();
}

void JobTable::insertColumn(int index, int width)
{
    m_widths.insert(index, width);
    for (QStringList& cells : m_rows)
        cells.insert(index, QString());
}
