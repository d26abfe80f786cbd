#pragma once

#include "core/translate/LineRoles.h"
#include "core/translate/PlaceholderCheck.h"
#include "core/translate/ProblemTexts.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <optional>

class CompareEditor;
class QTreeWidget;
class QTreeWidgetItem;

// Keeps the compare window's problem list, the lines whose placeholders the
// translation broke, and a mark beside each of them in both panes.
//
// The whole check of a file of a million lines takes seconds, so it runs in
// slices between the window's events: the window shows and takes keys at
// once, and the list fills from the top. A small file is checked whole in the
// first slice, before the window is first shown. After an edit only the
// edited line is checked again, once typing pauses; an edit that adds or
// removes lines moves every line below it beside another source line, so
// those are checked again from there on.
class ProblemList : public QObject
{
    Q_OBJECT

public:
    ProblemList(QTreeWidget& list, CompareEditor& source, CompareEditor& destination, int marker,
                QObject* parent = nullptr);

    // Checks both panes from the first line on, and lists the problems in the words of `texts`.
    void checkAll(const LineRoles& roles, const ProblemTexts& texts);
    // Whether part of the panes is still to be checked.
    bool isChecking() const { return m_nextLine < m_endLine; }

    // Lines of the list hold their line number (from 1) in this role.
    static constexpr int kLineRole = Qt::UserRole;

    // The row to go to from `current` (the row last gone to, or none) with
    // the caret on `caretLine` (from 0): the next or the previous row while
    // the caret is still on that row's line, else the first row below the
    // caret's line or the last one above it; past either end the list
    // starts again at the other. Nothing when the list is empty.
    QTreeWidgetItem* neighbour(const QTreeWidgetItem* current, int caretLine, bool forward) const;
    // Where a row's problem lies in its destination line (index from 0 of a character).
    int placeOf(const QTreeWidgetItem* row) const;

Q_SIGNALS:
    // The list holds another number of rows.
    void countChanged(int count);

private:
    void destinationEdited(int line, int linesAdded);
    void checkEdits();
    void checkSlice();
    void continueCheck();
    QList<PlaceholderProblem> checkLine(int line) const;
    int commonLineCount() const;
    void setLineProblems(int line, const QList<PlaceholderProblem>& problems);
    void dropFrom(int line);
    int firstItemFrom(int lineNumber) const;
    void markLine(int line, bool hasProblems);
    void showLineCountProblem();
    void fitKindColumn();
    QTreeWidgetItem* newItem(int lineNumber, const PlaceholderProblem& problem) const;

    QTreeWidget& m_list;
    CompareEditor& m_source;
    CompareEditor& m_destination;
    const int m_marker;
    std::optional<LineRoles> m_roles;
    ProblemTexts m_texts{QString()};
    int m_nextLine = 0; // the first line (from 0) the running check has yet to reach
    int m_endLine = 0;  // where the running check ends
    QTreeWidgetItem* m_lineCountItem = nullptr;
    QSet<int> m_editedLines; // lines (from 0) whose text changed since the last check
    int m_shiftedFrom = -1;  // the first line moved by an edit since the last check, or -1
    QTimer m_editPause;      // checks the edits once typing pauses
    QTimer m_nextSlice;
};
