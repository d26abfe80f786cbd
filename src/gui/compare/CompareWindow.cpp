/*
 * Shows the source language file beside the translated destination in a modal dialog. The
 * constructor builds the two CompareEditor panes, which share one properties highlighter, plus a
 * top bar with the paths, a bottom bar with the font size and action buttons, and a problem list.
 * Nothing is read until the first activation: FormActivate then loads the settings and both files,
 * marks the new lines and starts the ProblemList check. Changes to the destination enable Save and
 * Undo through textChanging. Each pane's scroll report moves the other through followScroll. Every
 * way of closing ends in FormClose, which asks about unsaved edits and writes the settings.
 */
#include "gui/compare/CompareWindow.h"

#include "core/app/ProgramState.h"
#include "core/settings/IniFile.h"
#include "core/translate/CheckRules.h"
#include "gui/compare/CompareEditor.h"
#include "gui/compare/ProblemList.h"
#include "gui/lang/FailureTexts.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/TranslateForm.h"
#include "gui/main/ImageModule.h"
#include "gui/widgets/DesignFont.h"
#include "gui/widgets/ActivationWatch.h"
#include "gui/widgets/BoundLabel.h"
#include "gui/widgets/WindowActions.h"
#include "gui/widgets/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Settings section that holds both the window bounds and the font size.
const QString kCompare = QStringLiteral("COMPARE");
// Fallback bounds passed to readWindowBounds when the settings hold none.
const WindowBounds kCompareBounds{false, 50, 50, 1000, 675};
// Range of the font size box; LoadSettings clamps a stored size to the same ends.
constexpr int kMinFontSize = 5;
constexpr int kMaxFontSize = 20;
constexpr int kDefaultFontSize = 10;
// Height of the top bar; the bottom bar is 4 pixels taller to fit its 4-pixel top and bottom
// margins.
constexpr int kBarHeight = 41;
constexpr int kProblemListHeight = 130;

// HSL lightness runs from 0 to 255, so a base colour of #202020 (lightness 32) counts as dark, and
// white (255) does not.
bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

// Sections, keys, values and comments each in their own colour, on the
// skin's text background and readable on it.
void colourIniStyles(QsciLexerProperties& lexer, const QPalette& palette)
{
    lexer.setDefaultPaper(palette.color(QPalette::Base));
    lexer.setPaper(palette.color(QPalette::Base));
    lexer.setDefaultColor(palette.color(QPalette::Text));
    lexer.setColor(palette.color(QPalette::Text), QsciLexerProperties::Default);
    // Each style gets a lighter shade on a dark background and a deeper one on a light background.
    const bool dark = isDark(palette);
    lexer.setColor(dark ? QColor(0x6a, 0x99, 0x55) : QColor(0x00, 0x80, 0x00), QsciLexerProperties::Comment);
    lexer.setColor(dark ? QColor(0xc5, 0x86, 0xc0) : QColor(0x80, 0x00, 0x80), QsciLexerProperties::Section);
    lexer.setColor(dark ? QColor(0xf4, 0x87, 0x71) : QColor(0xc0, 0x00, 0x00), QsciLexerProperties::Assignment);
    lexer.setColor(dark ? QColor(0xd7, 0xba, 0x7d) : QColor(0x6b, 0x6b, 0x00), QsciLexerProperties::DefaultValue);
    lexer.setColor(dark ? QColor(0x9c, 0xdc, 0xfe) : QColor(0x00, 0x00, 0xa0), QsciLexerProperties::Key);
}

} // namespace

// The order of steps matters. Buttons need the actions, and sspnedtFontSizeChange needs both the
// spin box and m_lexer. createProblemList needs both panes to define its marker in them.
TfCompare::TfCompare(ProgramState& state, const QString& sourceFile, const QString& destinationFile,
                     QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_sourceFile(sourceFile)
    , m_destinationFile(destinationFile)
{
    setObjectName(QStringLiteral("fCompare"));
    setWindowTitle(QStringLiteral("Zovanta - Compare"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setFont(designFont(13));
    createActions();
    createBars();
    // The bounds are read as the window is shown, so that it appears where it was closed.
    restoreWindowBoundsWhenShown(this, [this] {
        return readWindowBounds(IniFile(m_state.settingsFilePath()), kCompare, kCompareBounds);
    });

    // The source pane is read-only and selects whole lines; only the destination can be edited.
    snedtSrc = makeEditor("snedtSrc");
    snedtSrc->setReadOnly(true);
    snedtSrc->setWholeLineSelection(true);
    snedtDest = makeEditor("snedtDest");
    // A single highlighter serves both panes, so one font or colour change reaches both. The
    // destructor detaches it from them.
    m_lexer = new QsciLexerProperties(this);
    // The panes take the active skin's colours.
    colourIniStyles(*m_lexer, palette());
    snedtSrc->setLexer(m_lexer);
    snedtDest->setLexer(m_lexer);
    snedtSrc->colourFrom(palette());
    snedtDest->colourFrom(palette());
    // Applies the spin box's default size now; LoadSettings applies the stored size later.
    sspnedtFontSizeChange();
    createProblemList();

    // Every change to the destination, undo steps included, first enables Save and Undo.
    connect(snedtDest, &CompareEditor::textChanging, this, [this](bool undoStep) {
        snedtDestChange();
        // What is left to undo after an undo step is known once the step is done.
        if (undoStep)
            QMetaObject::invokeMethod(
                this, [this] { actUndo->setEnabled(snedtDest->isUndoAvailable()); }, Qt::QueuedConnection);
    });
    // Each pane's scroll report drives the other pane; followScroll stops the echo.
    connect(snedtSrc, &CompareEditor::scrolled, this, &TfCompare::snedtSrcScroll);
    connect(snedtDest, &CompareEditor::scrolled, this, &TfCompare::snedtDestScroll);
    connect(sspnedtFontSize, qOverload<int>(&QSpinBox::valueChanged), this,
            &TfCompare::sspnedtFontSizeChange);

    auto* panes = new QHBoxLayout;
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    panes->addWidget(snedtSrc);
    // The destination takes the spare width, since FormResize fixes the source's width.
    panes->addWidget(snedtDest, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(spnTop);
    layout->addLayout(panes, 1);
    layout->addWidget(slvProblems);
    layout->addWidget(spnBottom);

    // Initial size, used until the stored bounds are applied as the window is shown.
    resize(984, 636);
    // Arms the one-time loading in FormActivate.
    bStart = true; // FormCreate
    watchActivation(this, [this] { FormActivate(); });
}

TfCompare::~TfCompare()
{
    // The editors go after this destructor; they must not reach the shared highlighter then.
    snedtSrc->setLexer(nullptr);
    snedtDest->setLexer(nullptr);
}

void TfCompare::createActions()
{
    // Undo acts on the destination only, whichever pane has the focus.
    actUndo = createWindowAction(this, "actUndo", QStringLiteral("_Undo"), 55, QKeySequence(Qt::CTRL | Qt::Key_Z),
                                 &TfCompare::actUndoExecute);
    actSave = createWindowAction(this, "actSave", QStringLiteral("_Save"), 25, QKeySequence(Qt::CTRL | Qt::Key_S),
                                 &TfCompare::actSaveExecute);
    actClose = createWindowAction(this, "actClose", QStringLiteral("_Close"), 2, QKeySequence(Qt::Key_Escape),
                                  &TfCompare::actCloseExecute);
}

QToolButton* TfCompare::makeButton(const char* name, QAction* action)
{
    // spnBottom must already exist, because the buttons are created as its children.
    QToolButton* button = createActionButton(spnBottom, name, action, Qt::ToolButtonTextBesideIcon);
    button->setMinimumSize(100, 32);
    return button;
}

CompareEditor* TfCompare::makeEditor(const char* name)
{
    auto* editor = new CompareEditor(this);
    editor->setObjectName(QLatin1String(name));
    return editor;
}

void TfCompare::createProblemList()
{
    slvProblems = new QTreeWidget(this);
    slvProblems->setObjectName(QStringLiteral("slvProblems"));
    slvProblems->setColumnCount(3);
    slvProblems->setHeaderLabels({QStringLiteral("_Zeile"), QStringLiteral("_Art"), QStringLiteral("_Problem")});
    slvProblems->setRootIsDecorated(false);
    slvProblems->setFixedHeight(kProblemListHeight);
    // Stays hidden until ProblemList's check has rows to show.
    slvProblems->hide();
    connect(slvProblems, &QTreeWidget::currentItemChanged, this, &TfCompare::slvProblemsSelect);
    // The first markerDefine call, given -1, picks a free marker number. The second call reuses
    // that number, so ProblemList marks both panes with a single number.
    int marker = -1;
    for (CompareEditor* pane : {snedtSrc, snedtDest}) {
        marker = pane->markerDefine(QsciScintilla::RightArrow, marker);
        pane->setMarkerBackgroundColor(QColor(0xd0, 0x30, 0x30), marker);
    }
    m_problems = new ProblemList(*slvProblems, *snedtSrc, *snedtDest, marker, this);
}

void TfCompare::createBars()
{
    spnTop = new QFrame(this);
    spnTop->setObjectName(QStringLiteral("spnTop"));
    spnTop->setFixedHeight(kBarHeight);
    slblFileSrc = new QLabel(spnTop);
    slblFileSrc->setObjectName(QStringLiteral("slblFileSrc"));
    slblFileDest = new QLabel(spnTop);
    slblFileDest->setObjectName(QStringLiteral("slblFileDest"));
    slblFileDest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Long paths are shortened in the middle rather than widening the window.
    for (QLabel* label : {slblFileSrc, slblFileDest})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* top = new QHBoxLayout(spnTop);
    top->setContentsMargins(8, 0, 8, 0);
    top->setSpacing(16);
    top->addWidget(slblFileSrc, 1);
    top->addWidget(slblFileDest, 1);

    spnBottom = new QFrame(this);
    spnBottom->setObjectName(QStringLiteral("spnBottom"));
    // Four pixels taller than the top bar, to fit the 4-pixel top and bottom margins of its
    // layout.
    spnBottom->setFixedHeight(kBarHeight + 4);
    auto* fontSizeLabel = new QLabel(QStringLiteral("_Font Size:"), spnBottom);
    sspnedtFontSize = new QSpinBox(spnBottom);
    sspnedtFontSize->setObjectName(QStringLiteral("sspnedtFontSize"));
    sspnedtFontSize->setRange(kMinFontSize, kMaxFontSize);
    sspnedtFontSize->setValue(kDefaultFontSize);
    setBoundLabel(sspnedtFontSize, fontSizeLabel);
    sbbtnUndo = makeButton("sbbtnUndo", actUndo);
    sbbtnSave = makeButton("sbbtnSave", actSave);
    sbbtnClose = makeButton("sbbtnClose", actClose);
    // The buttons keep to the right edge when the window is resized.
    auto* bottom = new QHBoxLayout(spnBottom);
    bottom->setContentsMargins(8, 4, 8, 4);
    bottom->addWidget(fontSizeLabel);
    bottom->addWidget(sspnedtFontSize);
    bottom->addStretch(1);
    bottom->addWidget(sbbtnUndo);
    bottom->addWidget(sbbtnSave);
    bottom->addSpacing(12);
    bottom->addWidget(sbbtnClose);
}

void TfCompare::LoadSettings()
{
    const IniFile settings(m_state.settingsFilePath());
    if (!settings.ok())
        ShowErrorMsg(fileFailureText(settings.failure(), m_state.sLangFile));
    // A size written by hand outside the box's range is brought to its nearest end.
    const int fontSize = settings.readInteger(kCompare, QStringLiteral("FontSize"), kDefaultFontSize);
    {
        // The blocker keeps setValue from applying the font; the explicit call below applies it
        // once, even when the value did not change.
        const QSignalBlocker blocker(sspnedtFontSize);
        sspnedtFontSize->setValue(qBound(kMinFontSize, fontSize, kMaxFontSize));
    }
    sspnedtFontSizeChange();
    // The form is translated only after the settings are in place.
    if (m_state.hasLanguageFile())
        TranslateForm(this, m_state.sLangFile, false);
}

void TfCompare::SaveSettings()
{
    IniFile settings(m_state.settingsFilePath());
    // A settings file that cannot be opened is reported and nothing is written.
    if (!settings.ok()) {
        ShowErrorMsg(fileFailureText(settings.failure(), m_state.sLangFile));
        return;
    }
    writeWindowBounds(settings, kCompare, windowBounds(this), true);
    settings.writeInteger(kCompare, QStringLiteral("FontSize"), sspnedtFontSize->value());
    if (!settings.save())
        ShowErrorMsg(fileFailureText(settings.failure(), m_state.sLangFile));
}

void TfCompare::FormActivate()
{
    if (!bStart)
        return;
    // Cleared first: an error box shown below gives the activation back to this
    // window when it closes, and the files must not be read and reported again.
    bStart = false;
    LoadSettings();
    showPaths();
    loadPane(*snedtSrc, m_sourceFile);
    // The destination's format is kept so that saving writes the file back the way it was read.
    m_destFormat = loadPane(*snedtDest, m_destinationFile);
    markNewLines();
    showProblems();
    // Starting with Save disabled means a window that nobody edited closes without asking.
    actSave->setEnabled(false);
    snedtDest->setFocus();
}

EditorFileFormat TfCompare::loadPane(CompareEditor& editor, const QString& path)
{
    EditorFileFormat format;
    FileFailure failure;
    if (!editor.loadFile(path, format, failure)) {
        // An unreadable file leaves its pane empty, and read-only: saving what
        // was typed into it would replace a file whose content nobody has seen.
        editor.setReadOnly(true);
        ShowErrorMsg(fileFailureText(failure, m_state.sLangFile));
    }
    return format;
}

void TfCompare::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfCompare::FormResize()
{
    // The source gets half the width less 14 pixels; a width of 1000 gives it 486, and qMax keeps
    // very small widths at 0.
    snedtSrc->setFixedWidth(qMax(0, width() / 2 - 14));
    // The labels' widths changed, so the paths are shortened again.
    showPaths();
}

void TfCompare::showPaths()
{
    const auto show = [](QLabel* label, const QString& path) {
        // An empty path leaves its label's text as it was.
        if (!path.isEmpty())
            label->setText(label->fontMetrics().elidedText(path, Qt::ElideMiddle,
                                                           label->contentsRect().width()));
    };
    show(slblFileSrc, m_sourceFile);
    show(slblFileDest, m_destinationFile);
}

void TfCompare::snedtDestChange()
{
    // Called as the destination is about to change: the change can be undone
    // once it is made. An undo step corrects this once it is done.
    actSave->setEnabled(true);
    actUndo->setEnabled(true);
}

void TfCompare::actUndoExecute()
{
    // Undo availability is read again after the step, because the history may now be empty.
    snedtDest->undo();
    actUndo->setEnabled(snedtDest->isUndoAvailable());
}

void TfCompare::actSaveExecute()
{
    saveDestination();
}

bool TfCompare::saveDestination()
{
    FileFailure failure;
    // Writes the destination's UTF-8 text in the format remembered when it was loaded.
    if (!writeEditorFile(m_destinationFile, snedtDest->utf8Text(), m_destFormat, failure)) {
        // Save stays enabled, so the question on closing still comes.
        ShowErrorMsg(fileFailureText(failure, m_state.sLangFile));
        return false;
    }
    // After a successful save there is nothing to save, and closing no longer asks.
    actSave->setEnabled(false);
    actUndo->setEnabled(false);
    return true;
}

void TfCompare::actCloseExecute()
{
    close();
}

void TfCompare::reject()
{
    // QDialog::reject would end the dialog without the save question; close() goes through
    // closeEvent and FormClose instead.
    close();
}

void TfCompare::closeEvent(QCloseEvent* event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends exec() in runCompareWindow once the close is allowed.
    done(QDialog::Rejected);
}

bool TfCompare::FormClose()
{
    if (actSave->isEnabled()) {
        // Yes saves, No discards the edits, and any other answer keeps the window open.
        const int answer = AskConfirmMsg(
            GetLngMessage(QStringLiteral("MsgAskSaveChanges"), m_state.sLangFile), true, 0);
        if (answer == kIdYes) {
            // A save that failed keeps the window open: closing now would lose the edits.
            if (!saveDestination())
                return false;
        } else if (answer != kIdNo) {
            return false;
        }
    }
    // Settings are written only when the window really closes.
    SaveSettings();
    return true;
}

void TfCompare::snedtSrcScroll()
{
    followScroll(*snedtSrc, *snedtDest);
}

void TfCompare::snedtDestScroll()
{
    followScroll(*snedtDest, *snedtSrc);
}

void TfCompare::followScroll(const CompareEditor& leader, CompareEditor& follower)
{
    // A pane reports the move it was given as well; that report must not move
    // the leader back (for example to where a shorter follower had to stop).
    if (m_movedToFollow == &leader) {
        m_movedToFollow = nullptr;
        return;
    }
    const int line = follower.firstVisibleLine();
    const int offset = follower.horizontalOffset();
    follower.setFirstVisibleLine(leader.firstVisibleLine());
    follower.setHorizontalOffset(leader.horizontalOffset());
    if (follower.firstVisibleLine() != line || follower.horizontalOffset() != offset)
        m_movedToFollow = &follower;
}

void TfCompare::sspnedtFontSizeChange()
{
    // The default font and every style get the chosen size; sections are then set to the bold
    // variant.
    const QFont font = CompareEditor::textFont(sspnedtFontSize->value());
    m_lexer->setDefaultFont(font);
    m_lexer->setFont(font);
    QFont bold = font;
    bold.setBold(true);
    m_lexer->setFont(bold, QsciLexerProperties::Section);
}

void TfCompare::markNewLines()
{
    // Nothing to mark when runCompareWindow received no new lines.
    if (newLines.isEmpty())
        return;
    // Gets its own background marker, separate from the problem arrow marker.
    const int marker = snedtDest->markerDefine(QsciScintilla::Background);
    snedtDest->setMarkerBackgroundColor(QColor(255, 243, 176), marker);
    for (const qsizetype line : newLines)
        snedtDest->markerAdd(int(line), marker);
}

void TfCompare::showProblems()
{
    // Check rules built from the job's separator, prefix and leading lines and the source file's
    // text format.
    const CheckRules rules(check.leadingLines, check.separator, check.startPrefix, textFormatOfFile(m_sourceFile));
    m_problems->checkAll(rules, ProblemTexts(m_state.sLangFile), translatorProblems);
}

bool TfCompare::isCheckingProblems() const
{
    return m_problems->isChecking();
}

void TfCompare::slvProblemsSelect(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // A key the destination lacks is shown at its line in the source.
    const int destinationLine = item->data(0, ProblemList::kLineRole).toInt() - 1;
    const int line = destinationLine >= 0 ? destinationLine : item->data(0, ProblemList::kSourceLineRole).toInt() - 1;
    // A few lines of context above the problem, in both panes.
    const int first = qMax(0, line - 3);
    (destinationLine >= 0 ? snedtDest : snedtSrc)->setCursorPosition(line, 0);
    snedtDest->setFirstVisibleLine(first);
    snedtSrc->setFirstVisibleLine(first);
}

void runCompareWindow(ProgramState& state, const QString& sourceFile, const QString& destinationFile,
                      QWidget* parent, const QList<qsizetype>& newLines, const CompareCheck& check,
                      const QList<LineProblem>& translatorProblems)
{
    // The fields are set before exec(), so the first activation already sees them. The unique_ptr
    // destroys the window once exec() returns.
    const auto window = std::make_unique<TfCompare>(state, sourceFile, destinationFile, parent);
    window->newLines = newLines;
    window->check = check;
    window->translatorProblems = translatorProblems;
    window->exec();
}
