#pragma once

#include "core/text/EditorFile.h"
#include "core/translate/TranslationCheck.h"

#include <QDialog>
#include <QList>

class CompareEditor;
class QAction;
class QFrame;
class QLabel;
class QSpinBox;
class QsciLexerProperties;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class ProblemList;
class ProgramState;

// How the lines of the compared files are read for the placeholder check:
// the job's separator, start prefix and leading lines.
struct CompareCheck
{
    QString separator = QStringLiteral("=");
    QString startPrefix;
    qsizetype leadingLines = 0;
};

// The compare window: the source language file (read-only) beside the
// translated destination, which the user can correct, undo and save. Both
// panes scroll together, so that line n of the source stands beside line n of
// the destination.
class TfCompare : public QDialog
{
    Q_OBJECT

public:
    TfCompare(ProgramState& state, const QString& sourceFile, const QString& destinationFile,
              QWidget* parent = nullptr);
    ~TfCompare() override;

    // Components, named as the language files address them.
    QFrame* spnTop = nullptr;
    QFrame* spnBottom = nullptr;
    QLabel* slblFileSrc = nullptr;
    QLabel* slblFileDest = nullptr;
    CompareEditor* snedtSrc = nullptr;
    CompareEditor* snedtDest = nullptr;
    QSpinBox* sspnedtFontSize = nullptr;
    QToolButton* sbbtnUndo = nullptr;
    QToolButton* sbbtnSave = nullptr;
    QToolButton* sbbtnClose = nullptr;
    QAction* actUndo = nullptr;
    QAction* actSave = nullptr;
    QAction* actClose = nullptr;
    // The lines whose placeholders the translation broke and the keys only
    // one pane has: line, kind, detail.
    // Hidden while there are none.
    QTreeWidget* slvProblems = nullptr;

    // Lines (from 0) of the destination that were translated anew while the
    // others were carried over from an earlier translation; they are shown
    // on a coloured background.
    QList<qsizetype> newLines;
    CompareCheck check;
    // What the translator broke that the check cannot see (a text a
    // translation service kept as source, an accelerator it moved), listed
    // with the check's problems of the same lines.
    QList<LineProblem> translatorProblems;

    void LoadSettings();
    void SaveSettings();

    // Event handlers.
    void FormActivate();
    void FormResize();
    void actSaveExecute();
    void actUndoExecute();
    void actCloseExecute();
    void snedtDestChange();
    void snedtSrcScroll();
    void snedtDestScroll();
    void sspnedtFontSizeChange();
    void slvProblemsSelect(QTreeWidgetItem* item);
    // Checks the destination against the source and lists and marks what is
    // broken: a small file at once, a large one in the background.
    void showProblems();
    bool isCheckingProblems() const;

    // Esc and the window's close button both end in FormClose.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Returns false when the window is to stay open.
    bool FormClose();
    void createActions();
    void createBars();
    QToolButton* makeButton(const char* name, QAction* action);
    CompareEditor* makeEditor(const char* name);
    EditorFileFormat loadPane(CompareEditor& editor, const QString& path);
    void showPaths();
    void markNewLines();
    void createProblemList();
    bool saveDestination();
    void followScroll(const CompareEditor& leader, CompareEditor& follower);

    ProgramState& m_state;
    const QString m_sourceFile;
    const QString m_destinationFile;
    QsciLexerProperties* m_lexer = nullptr;
    EditorFileFormat m_destFormat;
    const CompareEditor* m_movedToFollow = nullptr; // the pane last scrolled to follow the other
    ProblemList* m_problems = nullptr;
    bool bStart = false;
};

// Opens the compare window over `parent` for the main window's current job
// (rcTrans.sLangFileSrc beside rcTrans.sLangFileDest), shows it modally and
// destroys it once it has closed.
void runCompareWindow(ProgramState& state, const QString& sourceFile, const QString& destinationFile,
                      QWidget* parent, const QList<qsizetype>& newLines = {}, const CompareCheck& check = {},
                      const QList<LineProblem>& translatorProblems = {});
