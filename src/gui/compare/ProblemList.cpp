#include "gui/compare/ProblemList.h"

#include "core/translate/ProblemPlace.h"
#include "gui/compare/CompareEditor.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace {

// About five milliseconds of checking: keys and paints wait at most that long.
constexpr int kLinesPerSlice = 1000;
constexpr int kEditPauseMs = 400;

int lineNumberOf(const QTreeWidgetItem* item)
{
    return item->data(0, ProblemList::kLineRole).toInt();
}

} // namespace

ProblemList::ProblemList(QTreeWidget& list, CompareEditor& source, CompareEditor& destination, int marker,
                         QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_source(source)
    , m_destination(destination)
    , m_marker(marker)
{
    m_editPause.setSingleShot(true);
    m_editPause.setInterval(kEditPauseMs);
    connect(&m_editPause, &QTimer::timeout, this, &ProblemList::checkEdits);
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &ProblemList::checkSlice);
    connect(&m_destination, &CompareEditor::edited, this, &ProblemList::destinationEdited);
}

void ProblemList::checkAll(const LineRoles& roles, const ProblemTexts& texts)
{
    m_roles = roles;
    m_texts = texts;
    fitKindColumn();
    m_editPause.stop();
    m_editedLines.clear();
    m_shiftedFrom = -1;
    dropFrom(0);
    m_nextLine = 0;
    m_endLine = commonLineCount();
    checkSlice();
}

void ProblemList::destinationEdited(int line, int linesAdded)
{
    if (linesAdded != 0)
        m_shiftedFrom = m_shiftedFrom < 0 ? line : std::min(m_shiftedFrom, line);
    else
        m_editedLines.insert(line);
    m_editPause.start();
}

void ProblemList::checkEdits()
{
    if (!m_roles)
        return;
    if (m_shiftedFrom >= 0) {
        dropFrom(m_shiftedFrom);
        m_nextLine = std::min(m_nextLine, m_shiftedFrom);
        m_endLine = commonLineCount();
    }
    // Lines the running check has yet to reach are left to it.
    for (const int line : std::as_const(m_editedLines)) {
        if (line < m_nextLine)
            setLineProblems(line, checkLine(line));
    }
    m_editedLines.clear();
    m_shiftedFrom = -1;
    continueCheck();
}

void ProblemList::checkSlice()
{
    const int sliceEnd = std::min(m_nextLine + kLinesPerSlice, m_endLine);
    for (; m_nextLine < sliceEnd; ++m_nextLine) {
        const QList<PlaceholderProblem> problems = checkLine(m_nextLine);
        if (!problems.isEmpty())
            setLineProblems(m_nextLine, problems);
    }
    continueCheck();
}

void ProblemList::continueCheck()
{
    if (isChecking())
        m_nextSlice.start();
    else
        showLineCountProblem();
    m_list.setVisible(m_list.topLevelItemCount() > 0);
    Q_EMIT countChanged(m_list.topLevelItemCount());
}

QList<PlaceholderProblem> ProblemList::checkLine(int line) const
{
    return checkTranslatedLine(line, m_source.lineText(line), m_destination.lineText(line), *m_roles);
}

int ProblemList::commonLineCount() const
{
    return std::min(m_source.textLineCount(), m_destination.textLineCount());
}

void ProblemList::setLineProblems(int line, const QList<PlaceholderProblem>& problems)
{
    // The list stays in line order; choosing an item moves the caret, which
    // refilling the list must not do.
    const QSignalBlocker blocker(&m_list);
    const int lineNumber = line + 1;
    int at = firstItemFrom(lineNumber);
    while (at < m_list.topLevelItemCount() && lineNumberOf(m_list.topLevelItem(at)) == lineNumber)
        delete m_list.takeTopLevelItem(at);
    for (const PlaceholderProblem& problem : problems)
        m_list.insertTopLevelItem(at++, newItem(lineNumber, problem));
    markLine(line, !problems.isEmpty());
}

void ProblemList::dropFrom(int line)
{
    const QSignalBlocker blocker(&m_list);
    if (m_lineCountItem) {
        // Above `line`, neither it nor its mark was moved by the edits; below, both go with the rest.
        const int countLine = lineNumberOf(m_lineCountItem) - 1;
        if (countLine < line) {
            markLine(countLine, false);
            delete m_list.takeTopLevelItem(m_list.indexOfTopLevelItem(m_lineCountItem));
        }
        m_lineCountItem = nullptr;
    }
    for (int count = m_list.topLevelItemCount(); count > 0 && lineNumberOf(m_list.topLevelItem(count - 1)) > line;
         --count)
        delete m_list.takeTopLevelItem(count - 1);
    // The marks below `line` moved with their lines; they go wherever they are now.
    const unsigned mask = 1u << m_marker;
    for (CompareEditor* pane : {&m_source, &m_destination}) {
        for (int marked = pane->markerFindNext(line, mask); marked >= 0; marked = pane->markerFindNext(marked + 1, mask))
            pane->markerDelete(marked, m_marker);
    }
}

int ProblemList::firstItemFrom(int lineNumber) const
{
    // A binary search: the list holds a line of a million-line file in line order.
    int low = 0;
    int high = m_list.topLevelItemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (lineNumberOf(m_list.topLevelItem(middle)) < lineNumber)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void ProblemList::markLine(int line, bool hasProblems)
{
    for (CompareEditor* pane : {&m_source, &m_destination}) {
        pane->markerDelete(line, m_marker);
        if (hasProblems)
            pane->markerAdd(line, m_marker);
    }
}

void ProblemList::showLineCountProblem()
{
    if (m_lineCountItem)
        return;
    const std::optional<LineProblem> problem =
        lineCountProblem(m_source.textLineCount(), m_destination.textLineCount());
    if (!problem)
        return;
    const QSignalBlocker blocker(&m_list);
    m_lineCountItem = newItem(int(problem->line), problem->problem);
    m_list.addTopLevelItem(m_lineCountItem);
    markLine(int(problem->line) - 1, true);
}

QTreeWidgetItem* ProblemList::newItem(int lineNumber, const PlaceholderProblem& problem) const
{
    auto* item = new QTreeWidgetItem({QString::number(lineNumber), m_texts.kindName(problem.kind), m_texts.detail(problem)});
    item->setData(0, kLineRole, lineNumber);
    return item;
}

// Wide enough for every kind's name, whichever rows come: the list of a large
// file fills slice by slice and may hold many thousands of rows.
void ProblemList::fitKindColumn()
{
    constexpr int kCellPadding = 16;
    int widest = m_list.header()->sectionSizeHint(1);
    for (const QString& name : m_texts.kindNames())
        widest = std::max(widest, m_list.fontMetrics().horizontalAdvance(name) + kCellPadding);
    m_list.setColumnWidth(1, widest);
}

QTreeWidgetItem* ProblemList::neighbour(const QTreeWidgetItem* current, int caretLine, bool forward) const
{
    const int count = m_list.topLevelItemCount();
    if (count == 0)
        return nullptr;
    int at = -1;
    if (current && lineNumberOf(current) == caretLine + 1)
        at = m_list.indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(current)) + (forward ? 1 : -1);
    else
        at = forward ? firstItemFrom(caretLine + 2) : firstItemFrom(caretLine + 1) - 1;
    return m_list.topLevelItem((at % count + count) % count);
}

int ProblemList::placeOf(const QTreeWidgetItem* row) const
{
    if (!m_roles || row == m_lineCountItem)
        return 0;
    // The rows of a line list its problems in the order the check finds them.
    const int lineNumber = lineNumberOf(row);
    const int nth = m_list.indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row)) - firstItemFrom(lineNumber);
    const int line = lineNumber - 1;
    const QList<PlaceholderProblem> problems = checkLine(line);
    if (nth < 0 || nth >= problems.size())
        return 0;
    return int(problemPlace(line, m_source.lineText(line), m_destination.lineText(line), problems.at(nth), *m_roles));
}
