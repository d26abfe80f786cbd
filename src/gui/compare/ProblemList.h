#pragma once

#include "core/translate/CheckRules.h"
#include "core/translate/KeyPairing.h"
#include "core/translate/PlaceholderCheck.h"
#include "core/translate/ProblemTexts.h"
#include "core/translate/TranslationCheck.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <optional>

class CompareEditor;
class QTreeWidget;
class QTreeWidgetItem;

// Keeps the compare window's problem list, the lines whose placeholders the
// translation broke and the keys only one pane has, and a mark beside each
// of them in the pane it is in. Each destination line is checked against the
// source line with its key (KeyPairing), which after an extraction is the one
// beside it.
//
// The whole check of a file of a million lines takes seconds, so it runs in
// slices between the window's events: the window shows and takes keys at
// once, and the list fills from the top, the keys the destination lacks
// last. A slice ends after a number of lines or of characters, so that a
// line of many thousand placeholders does not hold the window up either. A
// small file is checked whole in the first slice, before the window is first
// shown. After an edit only the edited line is checked again, once typing
// pauses; an edit that adds or removes lines or changes a key may pair every
// line below it with another source line, so those are checked again from
// there on.
class ProblemList : public QObject
{
    Q_OBJECT

public:
    ProblemList(QTreeWidget& list, CompareEditor& source, CompareEditor& destination, int marker,
                QObject* parent = nullptr);

    // Checks both panes from the first line on, and lists the problems in the
    // words of `texts`. `known` are problems the check cannot see, such as a
    // text a translation service kept as source: each is listed with the
    // check's problems of its line as long as that line reads as it does now.
    void checkAll(const CheckRules& rules, const ProblemTexts& texts, const QList<LineProblem>& known = {});
    // Whether part of the panes is still to be checked.
    bool isChecking() const;

    // Items of the list hold the problem's line in the destination (from 1;
    // 0 for a key it lacks) and the line of the source (from 1; 0 for a key
    // the source lacks) in these roles.
    static constexpr int kLineRole = Qt::UserRole;
    static constexpr int kSourceLineRole = Qt::UserRole + 1;

private:
    void destinationEdited(int line, int linesAdded);
    void checkEdits();
    void checkSlice();
    void passLines();
    void listMissingKeys();
    void continueCheck();
    void restartFrom(int line);
    QList<PlaceholderProblem> checkLine(int line, const QString& text) const;
    void setLineProblems(int line, const QList<PlaceholderProblem>& problems);
    void dropFrom(int line);
    void deleteItem(int index);
    int lineItemCount() const;
    int firstItemFrom(int lineNumber) const;
    void markLine(CompareEditor& pane, int line, bool hasProblems);
    void fitKindColumn();
    QTreeWidgetItem* newItem(int lineNumber, int sourceLineNumber, const PlaceholderProblem& problem) const;

    QTreeWidget& m_list;
    CompareEditor& m_source;
    CompareEditor& m_destination;
    const int m_marker;
    std::optional<CheckRules> m_rules;
    std::optional<KeyPairing> m_pairing;
    // A line's known problems, by the line of the source it came from, with
    // the text the destination line had when they were given.
    struct KnownProblems
    {
        QString text;
        QList<PlaceholderProblem> problems;
    };
    QHash<qsizetype, KnownProblems> m_known;
    ProblemTexts m_texts{QString()};
    // What the pairing gave each destination line from the top whose problems
    // are listed; the running check lists those of the lines below.
    QList<qsizetype> m_pairs;
    int m_nextLine = 0;  // the next line (from 0) the running check passes to the pairing
    int m_endLine = 0;   // where the running check ends
    int m_checkFrom = 0; // lines above it are listed already and only pass the pairing
    bool m_missingFound = true;     // the running check has asked for the keys the destination lacks
    QList<qsizetype> m_missingKeys; // their source lines (from 0)
    int m_missingListed = 0;        // how many of them are listed, at the list's end
    QSet<int> m_editedLines; // lines (from 0) whose text changed since the last check
    int m_shiftedFrom = -1;  // the first line moved by an edit since the last check, or -1
    QTimer m_editPause;      // checks the edits once typing pauses
    QTimer m_nextSlice;
};
