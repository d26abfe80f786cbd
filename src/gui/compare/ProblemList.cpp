#include "gui/compare/ProblemList.h"

#include "core/translate/TranslationCheck.h"
#include "gui/compare/CompareEditor.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace {

// About five milliseconds of checking: keys and paints wait at most that
// long, also when lines hold many thousand placeholders each.
constexpr int kLinesPerSlice = 1000;
constexpr qsizetype kCharactersPerSlice = 50000;
// A row shows the start of a longer detail: laying out a text of many
// thousand pieces at every paint would hold the window up.
constexpr qsizetype kShownDetailLength = 300;
constexpr int kEditPauseMs = 400;

int lineNumberOf(const QTreeWidgetItem* item)
{
    return item->data(0, ProblemList::kLineRole).toInt();
}

int sourceLineNumberOf(const QTreeWidgetItem* item)
{
    return item->data(0, ProblemList::kSourceLineRole).toInt();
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

void ProblemList::checkAll(const CheckRules& rules, const ProblemTexts& texts, const QList<LineProblem>& known)
{
    m_rules = rules;
    m_texts = texts;
    m_known.clear();
    for (const LineProblem& problem : known) {
        KnownProblems& line = m_known[problem.sourceLine - 1];
        line.text = m_destination.lineText(int(problem.line - 1));
        line.problems << problem.problem;
    }
    // The source pane is read-only, so the pairing may read it whenever it needs.
    m_pairing.emplace(
        rules, [this](qsizetype line) { return m_source.lineText(int(line)); }, m_source.textLineCount());
    fitKindColumn();
    m_editPause.stop();
    m_editedLines.clear();
    m_shiftedFrom = -1;
    m_pairs.clear();
    restartFrom(0);
    checkSlice();
}

bool ProblemList::isChecking() const
{
    return m_nextLine < m_endLine || !m_missingFound || m_missingListed < m_missingKeys.size();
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
    if (!m_rules)
        return;
    int restartLine = m_shiftedFrom;
    for (const int line : std::as_const(m_editedLines)) {
        // Lines the running check has yet to reach are left to it, and lines
        // below a shift are checked again anyway.
        if (line >= m_pairs.size() || (restartLine >= 0 && line >= restartLine))
            continue;
        const QString text = m_destination.lineText(line);
        if (m_pairing->keepsPair(line, text, m_pairs.at(line)))
            setLineProblems(line, checkLine(line, text));
        else
            restartLine = restartLine < 0 ? line : std::min(restartLine, line);
    }
    m_editedLines.clear();
    m_shiftedFrom = -1;
    if (restartLine >= 0)
        restartFrom(restartLine);
    continueCheck();
}

// The lines above `line` keep their pairs, which depend only on the lines
// above them; the pairing passes them again only to count their keys.
void ProblemList::restartFrom(int line)
{
    m_checkFrom = std::min(line, int(m_pairs.size()));
    dropFrom(m_checkFrom);
    m_pairs.resize(m_checkFrom);
    m_pairing->restart();
    m_nextLine = 0;
    m_endLine = m_destination.textLineCount();
    m_missingFound = false;
    m_missingKeys.clear();
}

void ProblemList::checkSlice()
{
    passLines();
    if (m_nextLine == m_endLine)
        listMissingKeys();
    continueCheck();
}

void ProblemList::passLines()
{
    const int sliceEnd = std::min(m_nextLine + kLinesPerSlice, m_endLine);
    qsizetype characters = 0;
    for (; m_nextLine < sliceEnd && characters < kCharactersPerSlice; ++m_nextLine) {
        const QString text = m_destination.lineText(m_nextLine);
        characters += text.size();
        const qsizetype pair = m_pairing->pair(m_nextLine, text);
        if (m_nextLine < m_checkFrom)
            continue;
        m_pairs.append(pair);
        const QList<PlaceholderProblem> problems = checkLine(m_nextLine, text);
        if (!problems.isEmpty())
            setLineProblems(m_nextLine, problems);
    }
}

void ProblemList::listMissingKeys()
{
    if (!m_missingFound) {
        m_missingKeys = m_pairing->unpairedSourceLines();
        m_missingFound = true;
    }
    const QSignalBlocker blocker(&m_list);
    const int sliceEnd = int(std::min(qsizetype(m_missingListed) + kLinesPerSlice, m_missingKeys.size()));
    for (; m_missingListed < sliceEnd; ++m_missingListed) {
        const int line = int(m_missingKeys.at(m_missingListed));
        m_list.addTopLevelItem(newItem(0, line + 1, missingKeyProblem(*m_rules, line, m_source.lineText(line))));
        markLine(m_source, line, true);
    }
}

void ProblemList::continueCheck()
{
    if (isChecking())
        m_nextSlice.start();
    m_list.setVisible(m_list.topLevelItemCount() > 0);
}

QList<PlaceholderProblem> ProblemList::checkLine(int line, const QString& text) const
{
    const qsizetype pair = m_pairs.at(line);
    QList<PlaceholderProblem> problems =
        checkPairedLine(*m_rules, line, text, pair, pair >= 0 ? m_source.lineText(int(pair)) : QString());
    // Once the line is edited, what was known of its former text is gone.
    const auto known = m_known.constFind(pair);
    if (known != m_known.constEnd() && known->text == text)
        problems << known->problems;
    return problems;
}

void ProblemList::setLineProblems(int line, const QList<PlaceholderProblem>& problems)
{
    // The list stays in line order; choosing an item moves the caret, which
    // refilling the list must not do.
    const QSignalBlocker blocker(&m_list);
    const int lineNumber = line + 1;
    int at = firstItemFrom(lineNumber);
    while (at < lineItemCount() && lineNumberOf(m_list.topLevelItem(at)) == lineNumber)
        deleteItem(at);
    const qsizetype pair = m_pairs.at(line);
    for (const PlaceholderProblem& problem : problems)
        m_list.insertTopLevelItem(at++, newItem(lineNumber, pair >= 0 ? int(pair) + 1 : 0, problem));
    markLine(m_destination, line, !problems.isEmpty());
    if (pair >= 0)
        markLine(m_source, int(pair), !problems.isEmpty());
}

// Drops the keys the destination lacks and the problems of the lines from
// `line` on, with their marks.
void ProblemList::dropFrom(int line)
{
    const QSignalBlocker blocker(&m_list);
    for (; m_missingListed > 0; --m_missingListed)
        deleteItem(m_list.topLevelItemCount() - 1);
    for (int count = lineItemCount(); count > 0 && lineNumberOf(m_list.topLevelItem(count - 1)) > line; --count)
        deleteItem(count - 1);
    // The marks below `line` moved with their lines; they go wherever they are now.
    const unsigned mask = 1u << m_marker;
    for (int marked = m_destination.markerFindNext(line, mask); marked >= 0;
         marked = m_destination.markerFindNext(marked + 1, mask))
        m_destination.markerDelete(marked, m_marker);
}

// Deletes the item at `index` and the mark of its source line: a source line
// belongs to one destination line or to none.
void ProblemList::deleteItem(int index)
{
    QTreeWidgetItem* item = m_list.takeTopLevelItem(index);
    if (const int sourceLineNumber = sourceLineNumberOf(item); sourceLineNumber > 0)
        markLine(m_source, sourceLineNumber - 1, false);
    delete item;
}

// The items of destination lines, in line order, before those of the keys the destination lacks.
int ProblemList::lineItemCount() const
{
    return m_list.topLevelItemCount() - m_missingListed;
}

int ProblemList::firstItemFrom(int lineNumber) const
{
    // A binary search: the list holds a line of a million-line file in line order.
    int low = 0;
    int high = lineItemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (lineNumberOf(m_list.topLevelItem(middle)) < lineNumber)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void ProblemList::markLine(CompareEditor& pane, int line, bool hasProblems)
{
    pane.markerDelete(line, m_marker);
    if (hasProblems)
        pane.markerAdd(line, m_marker);
}

QTreeWidgetItem* ProblemList::newItem(int lineNumber, int sourceLineNumber, const PlaceholderProblem& problem) const
{
    // A key the destination lacks is shown at its line in the source.
    const int shownLine = lineNumber > 0 ? lineNumber : sourceLineNumber;
    QString detail = m_texts.detail(problem);
    if (detail.size() > kShownDetailLength)
        detail = detail.first(kShownDetailLength) + QChar(0x2026); // an ellipsis
    auto* item = new QTreeWidgetItem({QString::number(shownLine), m_texts.kindName(problem.kind), detail});
    item->setData(0, kLineRole, lineNumber);
    item->setData(0, kSourceLineRole, sourceLineNumber);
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
