#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

// The job grid as plain data: every row including the header row (row 0),
// every column, and the column widths. The job file stores exactly this.
class JobTable
{
public:
    // The width a column gets when it is added without one of its own.
    static constexpr int kDefaultColumnWidth = 64;

    // The smallest table: one column and the header row.
    JobTable() : JobTable(1, 1) {}
    JobTable(int columnCount, int rowCount);

    int columnCount() const { return int(m_widths.size()); }
    int rowCount() const { return int(m_rows.size()); }

    // Changes the counts, keeping the cells and widths that stay inside;
    // the table keeps at least one column and one row (the header row).
    void resize(int columnCount, int rowCount);

    int width(int column) const { return m_widths.at(column); }
    // Widths are not negative (the job file writes numbers without a sign).
    void setWidth(int column, int width) { m_widths[column] = std::max(width, 0); }

    bool contains(int column, int row) const;
    QString cell(int column, int row) const { return m_rows.at(row).at(column); }
    void setCell(int column, int row, const QString& text) { m_rows[row][column] = text; }

    const QStringList& row(int row) const { return m_rows.at(row); }
    // Replaces the cells of a row; the list must have one text per column.
    void setRow(int row, const QStringList& cells) { m_rows[row] = cells; }

    // Inserts an empty column (empty in every row, the header row too) before `index`.
    void insertColumn(int index, int width);

private:
    QList<int> m_widths;
    QList<QStringList> m_rows;
};
