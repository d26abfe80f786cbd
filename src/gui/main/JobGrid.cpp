#include "gui/main/JobGrid.h"

#include "core/jobs/JobRow.h"
#include "core/text/LineEncoding.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int kMinimumJobsToSort = 2;
// The cell's text as the job file holds it; the cell may show it shorter.
constexpr int kStoredTextRole = Qt::UserRole;
// The grid's property that holds what a line-break cell of "as the source" shows.
constexpr char kAsSourceTextProperty[] = "asSourceText";
// The columns that take the room a wider window gives.
constexpr int kPathColumns[] = {kColLangFileSrc, kColLangFileDest};

bool isPathColumn(int column)
{
    return column == kColLangFileSrc || column == kColLangFileDest;
}

// A path, written with either separator, shows its file name.
QString fileNameOf(const QString& path)
{
    const QString name = path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
    return name.isEmpty() ? path : name;
}

// What a cell shows of its stored text: the file name of a path, the name of
// an encoding index, the name of a line-break choice; any other text as it is.
QString shownText(int column, const QString& stored, const QTableWidget* grid)
{
    if (isPathColumn(column))
        return fileNameOf(stored);
    if (column == kColLineBreaks && stored == QLatin1String("0"))
        return QStringLiteral("CR LF");
    if (column == kColLineBreaks && stored == QLatin1String("1") && grid)
        return grid->property(kAsSourceTextProperty).toString();
    if (column == kColEncoding) {
        bool isNumber = false;
        const int index = stored.toInt(&isNumber);
        if (isNumber && encodingAt(index))
            return encodingItemTexts().at(index);
    }
    return stored;
}

// A job cell keeps the text the job file holds and derives what it shows and
// its tooltip from it when asked: a thousand jobs fill the grid with one small
// object per cell, not a list of texts per cell.
class JobCellItem : public QTableWidgetItem
{
public:
    JobCellItem(int column, const QString& stored)
        : QTableWidgetItem(UserType)
        , m_column(column)
        , m_stored(stored)
    {
    }

    QVariant data(int role) const override
    {
        switch (role) {
        case kStoredTextRole:
            return m_stored;
        case Qt::DisplayRole:
        case Qt::EditRole:
            return shownText(m_column, m_stored, tableWidget());
        case Qt::ToolTipRole:
            if (isPathColumn(m_column))
                return m_stored;
            break;
        default:
            break;
        }
        return QTableWidgetItem::data(role);
    }

    void setData(int role, const QVariant& value) override
    {
        // A text given to the cell becomes its stored text; the base tells the view.
        if (role == kStoredTextRole || role == Qt::DisplayRole || role == Qt::EditRole)
            m_stored = value.toString();
        QTableWidgetItem::setData(role, value);
    }

private:
    int m_column;
    QString m_stored;
};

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
    if (!item)
        return QString();
    const QVariant stored = item->data(kStoredTextRole);
    return stored.isValid() ? stored.toString() : item->text();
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
    , m_viewport(grid->viewport())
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
    connect(header, &QHeaderView::sectionResized, this, [this] {
        // A width the user drags becomes the column's own; the room is shared out anew on the next resize.
        if (!m_fittingColumns)
            m_roomGiven.clear();
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &JobGrid::doubleClicked);
    m_grid->installEventFilter(this);
    m_viewport->installEventFilter(this);
}

JobTable JobGrid::table() const
{
    JobTable table(m_grid->columnCount(), m_grid->rowCount() + 1);
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        table.setWidth(column, m_grid->columnWidth(column) - m_roomGiven.value(column));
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
    }
    for (int row = 1; row < table.rowCount(); ++row)
        setRowCells(row - 1, table.row(row));
    {
        const QScopedValueRollback fitting(m_fittingColumns, true);
        for (int column = 0; column < table.columnCount(); ++column)
            m_grid->setColumnWidth(column, table.width(column));
        m_roomGiven.clear();
        // The date and time of a store read in full, however the user's region writes them.
        if (m_grid->columnCount() > kColStored) {
            const int ownWidth = m_grid->columnWidth(kColStored);
            const int needed = storedColumnNeed();
            m_grid->setColumnWidth(kColStored, std::max(ownWidth, needed));
            m_roomGiven[kColStored] = std::max(0, needed - ownWidth);
        }
    }
    fitPathColumns();
    if (m_grid->rowCount() > 0 && m_grid->selectedRanges().isEmpty())
        m_grid->selectRow(0);
}

int JobGrid::storedColumnNeed() const
{
    // Asking the view for every cell's size lays out each text in full; the
    // font's advance finds the widest text far faster, and the view sizes that one.
    const QFontMetrics metrics(m_grid->font());
    int widestRow = -1;
    int widest = -1;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (const QTableWidgetItem* item = m_grid->item(row, kColStored)) {
            const int advance = metrics.horizontalAdvance(item->text());
            if (advance > widest) {
                widest = advance;
                widestRow = row;
            }
        }
    }
    const int header = m_grid->horizontalHeader()->sectionSizeHint(kColStored);
    if (widestRow < 0)
        return header;
    // The grid line takes one pixel of the cell.
    const int gridLine = m_grid->showGrid() ? 1 : 0;
    const QModelIndex widestCell = m_grid->model()->index(widestRow, kColStored);
    return std::max(m_grid->sizeHintForIndex(widestCell).width() + gridLine, header);
}

void JobGrid::fitPathColumns()
{
    if (m_grid->columnCount() <= kColLangFileDest || m_fittingColumns)
        return;
    const QScopedValueRollback fitting(m_fittingColumns, true);
    // Room to spare goes to the path columns, half each; a narrower grid takes back what they were given.
    int room = m_grid->viewport()->width() - m_grid->horizontalHeader()->length();
    for (int index = 0; index < int(std::size(kPathColumns)) && room != 0; ++index) {
        const int share = index + 1 < int(std::size(kPathColumns)) ? room / 2 : room;
        const int column = kPathColumns[index];
        const int change = std::max(share, -m_roomGiven.value(column));
        m_grid->setColumnWidth(column, m_grid->columnWidth(column) + change);
        m_roomGiven[column] += change;
        room -= change;
    }
}

void JobGrid::setCellText(int row, int column, const QString& text)
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    if (item ? jobCellText(*m_grid, row, column) == text : text.isEmpty())
        return;
    // A changed cell gets a new item, which the grid announces to the view once.
    m_grid->setItem(row, column, new JobCellItem(column, text));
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
    if (m_grid->rowCount() > 0)
        selectJobRow(std::min(row, m_grid->rowCount() - 1));
}

void JobGrid::selectJobRow(int row)
{
    m_grid->clearSelection();
    m_grid->selectRow(row);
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
    selectJobRow(int(order.indexOf(selected)));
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
    // Fitted once the resize is over: widening columns can change the viewport's size once more.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &JobGrid::fitPathColumns, Qt::QueuedConnection);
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

void JobGrid::setAsSourceText(const QString& text)
{
    m_grid->setProperty(kAsSourceTextProperty, text);
    m_grid->viewport()->update();
}
