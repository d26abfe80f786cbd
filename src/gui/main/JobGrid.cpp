#include "gui/main/JobGrid.h"

#include "core/jobs/JobRow.h"
#include "core/text/LineEncoding.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <numeric>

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
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_fittingColumns)
            columnDragged(column, width);
    });
    // New header texts (another interface language) need other widths: the
    // headers are measured anew once, when all of them have changed.
    connect(m_grid->model(), &QAbstractItemModel::headerDataChanged, this, [this] {
        if (m_headersChanged)
            return;
        m_headersChanged = true;
        QMetaObject::invokeMethod(this, [this] {
            m_headersChanged = false;
            measureHeaders();
            fitColumns();
        }, Qt::QueuedConnection);
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &JobGrid::doubleClicked);
    // Tab goes on to the next control; the arrow keys move within the grid.
    m_grid->setTabKeyNavigation(false);
    m_grid->installEventFilter(this);
    m_viewport->installEventFilter(this);
}

JobTable JobGrid::table() const
{
    JobTable table(m_grid->columnCount(), m_grid->rowCount() + 1);
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        table.setWidth(column, m_ownWidths.value(column, m_grid->columnWidth(column)));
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
    m_ownWidths.clear();
    m_dragged.clear();
    for (int column = 0; column < table.columnCount(); ++column) {
        m_ownWidths.insert(column, table.width(column));
        if (column < m_designWidths.size() && table.width(column) != m_designWidths.at(column)) {
            m_dragged.insert(column);
            const QScopedValueRollback fitting(m_fittingColumns, true);
            m_grid->setColumnWidth(column, table.width(column));
        }
    }
    measureHeaders();
    measureContents();
    fitColumns();
    if (m_grid->rowCount() > 0 && m_grid->selectedRanges().isEmpty())
        m_grid->selectRow(0);
}

void JobGrid::measureHeaders()
{
    m_headerNeeds.clear();
    QHeaderView* header = m_grid->horizontalHeader();
    // Every header is measured without the room a sort indicator takes, which only the sorted column needs.
    const bool indicatorShown = header->isSortIndicatorShown();
    header->setSortIndicatorShown(false);
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_headerNeeds.append(headerNeed(column));
    header->setSortIndicatorShown(indicatorShown);
    const int sorted = header->sortIndicatorSection();
    if (indicatorShown && sorted >= 0 && sorted < m_headerNeeds.size())
        m_headerNeeds[sorted] += header->height() + header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

void JobGrid::measureContents()
{
    m_contentNeeds.clear();
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_contentNeeds.append(contentNeed(column));
}

int JobGrid::headerNeed(int column) const
{
    return m_grid->horizontalHeader()->sectionSizeHint(column);
}

int JobGrid::contentNeed(int column) const
{
    // Measuring every cell's text takes long in a list of thousands of jobs.
    // The widest text is among the longest ones, give or take a few narrow or
    // wide letters: only a few of the longest are measured, and the view
    // sizes the widest of them.
    constexpr qsizetype kMeasured = 16;
    struct Cell
    {
        qsizetype length;
        int row;
    };
    QList<Cell> cells;
    cells.reserve(m_grid->rowCount());
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (const QTableWidgetItem* item = m_grid->item(row, column))
            cells.append({item->text().size(), row});
    }
    const auto longer = [](const Cell& a, const Cell& b) { return a.length > b.length; };
    if (cells.size() > kMeasured) {
        std::nth_element(cells.begin(), cells.begin() + kMeasured, cells.end(), longer);
        cells.resize(kMeasured);
    }
    const QFontMetrics metrics(m_grid->font());
    int widestRow = -1;
    int widest = 0;
    for (const Cell& cell : std::as_const(cells)) {
        const int advance = metrics.horizontalAdvance(m_grid->item(cell.row, column)->text());
        if (advance > widest) {
            widest = advance;
            widestRow = cell.row;
        }
    }
    if (widestRow < 0)
        return 0;
    // The grid line takes one pixel of the cell.
    const int gridLine = m_grid->showGrid() ? 1 : 0;
    return m_grid->sizeHintForIndex(m_grid->model()->index(widestRow, column)).width() + gridLine;
}

void JobGrid::fitColumns()
{
    const int columns = m_grid->columnCount();
    if (m_fittingColumns || m_headerNeeds.size() != columns || m_contentNeeds.size() != columns)
        return;
    const QScopedValueRollback fitting(m_fittingColumns, true);
    // What each column must have (its header) and what it would like (its widest cell too).
    QList<int> least(columns);
    QList<int> wanted(columns);
    for (int column = 0; column < columns; ++column) {
        if (m_dragged.contains(column)) {
            least[column] = wanted[column] = m_grid->columnWidth(column);
        } else {
            least[column] = m_headerNeeds.at(column);
            wanted[column] = std::max(least.at(column), m_contentNeeds.at(column));
        }
    }
    const int available = m_grid->viewport()->width();
    const int leastSum = std::accumulate(least.cbegin(), least.cend(), 0);
    const int wantedSum = std::accumulate(wanted.cbegin(), wanted.cend(), 0);
    QList<int> widths = wanted;
    if (wantedSum <= available) {
        // Room to spare goes to the path columns the user left alone, half each.
        QList<int> takers;
        for (const int column : kPathColumns) {
            if (column < columns && !m_dragged.contains(column))
                takers.append(column);
        }
        int room = available - wantedSum;
        for (int index = 0; index < takers.size(); ++index) {
            const int share = room / int(takers.size() - index);
            widths[takers.at(index)] += share;
            room -= share;
        }
    } else if (leastSum < available) {
        // Each column gets its header and a fair part of the rest: the columns
        // that lack least get all they lack, so that as many as can show their
        // cells whole, and the others share what is left alike.
        QList<int> lacking;
        for (int column = 0; column < columns; ++column) {
            if (wanted.at(column) > least.at(column))
                lacking.append(column);
        }
        std::sort(lacking.begin(), lacking.end(), [&](int a, int b) {
            return wanted.at(a) - least.at(a) < wanted.at(b) - least.at(b);
        });
        widths = least;
        int room = available - leastSum;
        for (int index = 0; index < lacking.size(); ++index) {
            const int column = lacking.at(index);
            const int share = std::min(wanted.at(column) - least.at(column), room / int(lacking.size() - index));
            widths[column] += share;
            room -= share;
        }
        // What the rounding left goes to the column that lacks most.
        if (!lacking.isEmpty())
            widths[lacking.last()] += room;
    } else {
        widths = least;
    }
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnWidth(column, widths.at(column));
}

void JobGrid::columnDragged(int column, int width)
{
    m_dragged.insert(column);
    m_ownWidths.insert(column, width);
}

void JobGrid::hideTheEmptyRow()
{
    // A job list without jobs holds one empty row, which the grid does not show.
    if (m_grid->rowCount() == 0)
        return;
    const bool onlyEmptyRow = m_grid->rowCount() == 1 && jobRowTexts(*m_grid, 0).join(QString()).isEmpty();
    m_grid->setRowHidden(0, onlyEmptyRow);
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
    hideTheEmptyRow();
}

void JobGrid::appendRow()
{
    m_grid->insertRow(m_grid->rowCount());
    hideTheEmptyRow();
}

void JobGrid::removeRow(int row)
{
    m_grid->removeRow(row);
    hideTheEmptyRow();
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
    // The sorted column's header needs room for the indicator.
    measureHeaders();
    fitColumns();
}

bool JobGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Fitted once the resize is over: widening columns can change the viewport's size once more.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &JobGrid::fitColumns, Qt::QueuedConnection);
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
