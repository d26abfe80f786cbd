/*
 * The main window of the job list: it builds the actions, the top button panel, the job grid, the
 * status bar and the band menu, then reads the settings file before it is first shown. The first
 * activation loads the job file into the grid through `JobGrid` and `m_jobFile`, localises the
 * window and enables Open and Delete. New and Open hand a job to `runWizard` when it is set, write
 * the job it returns into a grid row, save the grid to the job file and read it back. `bStart` and
 * `bSkipActivation` gate the activation work, `rcTrans` carries the job between the wizard and the
 * grid, and closing writes the window bounds.
 */
#include "gui/main/MainWindow.h"

#include "core/app/ProgramState.h"
#include "core/app/ProgramVersion.h"
#include "core/jobs/JobRow.h"
#include "core/lang/MessageText.h"
#include "core/settings/GeneralSettings.h"
#include "core/settings/IniFile.h"
#include "gui/about/AboutZOV.h"
#include "gui/lang/FailureTexts.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/QtTranslations.h"
#include "gui/lang/TranslateForm.h"
#include "gui/mail/SupportMailCommand.h"
#include "gui/main/ImageModule.h"
#include "gui/main/JobGrid.h"
#include "gui/options/OptionsDialog.h"
#include "gui/platform/Shell.h"
#include "gui/skins/SkinManager.h"
#include "gui/update/DownloadWindow.h"
#include "gui/widgets/DesignFont.h"
#include "gui/widgets/ActivationWatch.h"
#include "gui/widgets/BandMenu.h"
#include "gui/widgets/Panel.h"
#include "gui/widgets/WindowActions.h"
#include "gui/widgets/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The settings section under which the window bounds are written on close.
const QString kGeneral = QStringLiteral("GENERAL");
// Put before the skin's name both when the skin changes and when the settings are read.
const QString kSkinPanelPrefix = QStringLiteral("Skin: ");
// The client size the window gets in the constructor; the saved bounds that `ReadOptions` restores
// come after it.
constexpr int kDesignClientWidth = 782;
constexpr int kDesignClientHeight = 636;
constexpr int kTopPanelHeight = 41;
// Buttons are square; the left group stands at 36-pixel steps (5, 41, 77), which leaves 6 pixels
// between neighbours.
constexpr int kButtonSize = 30;
// Milliseconds between storing the job file and reading it back.
constexpr int kPauseBeforeReadingBackMs = 100;

// One job grid column as designed: its header text and its width in pixels.
struct GridColumn
{
    const char* header;
    int width;
};

// The job grid's columns as designed; the localisation replaces the headers.
const GridColumn kGridColumns[] = {
    {"_Programm", 235}, {"_Version", 83}, {"_Datum", 110}, {"_Sprache Source", 53},
    {"_Sprache Dest", 53}, {"_Datei Source", 61}, {"_Datei Dest", 55},
    {"_Anzahl Zeilen überspringen", 55}, {"_Trenner", 92}, {"_Start", 61}, {"_Kodierung", 79},
    {"_Übersetzer", 110}, {"_Zeilenumbrüche", 80},
};

} // namespace

// The steps run in a fixed order. The skin manager comes first because the status bar connects to
// it. Actions come before the panel and the menu, which take them. The panel comes before the
// grid, whose layout holds it. The status bar comes before `FormCreate`, whose `ReadOptions`
// writes the skin panel.
TfMainZOV::TfMainZOV(ProgramState& state, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_jobFile(state.sPathFile, state.settingsFilePath())
{
    setObjectName(QStringLiteral("fMainZOV"));
    setWindowTitle(QStringLiteral("Zovanta - Translate language files with your web translator"));
    setFont(designFont(13));
    sSkinManager1 = new SkinManager(this);
    sSkinManager1->setObjectName(QStringLiteral("sSkinManager1"));
    createActions();
    createTopPanel();
    createJobGrid();
    createStatusBar();
    createMainMenu();
    resize(kDesignClientWidth, kDesignClientHeight);
    // Connected before `FormCreate`, so a language change during `ReadOptions` already reaches
    // `FormLanguageChange`; there it only installs Qt translations, since `bStart` is set by then.
    connect(&m_state, &ProgramState::languageChanged, this, &TfMainZOV::FormLanguageChange);
    FormCreate();
    watchActivation(this, [this] { FormActivate(); });
}

void TfMainZOV::createActions()
{
    using Keys = QKeySequence;
    actClose = createWindowAction(this, "actClose", QStringLiteral("_Beenden"), 0, Keys(Qt::CTRL | Qt::Key_Q),
                                  &TfMainZOV::actCloseExecute);
    actNew = createWindowAction(this, "actNew", QStringLiteral("_Neu"), 23, Keys(Qt::CTRL | Qt::Key_N),
                                &TfMainZOV::actNewExecute);
    actHelp = createWindowAction(this, "actHelp", QStringLiteral("_QuickStart-Dokument"), 37, Keys(Qt::Key_F1),
                                 &TfMainZOV::actHelpExecute);
    actOptions = createWindowAction(this, "actOptions", QStringLiteral("_Optionen"), 28,
                                    Keys(Qt::CTRL | Qt::Key_T), &TfMainZOV::actOptionsExecute);
    actOpen = createWindowAction(this, "actOpen", QStringLiteral("_Open"), 24, Keys(Qt::CTRL | Qt::Key_O),
                                 &TfMainZOV::actOpenExecute);
    actDelete = createWindowAction(this, "actDelete", QStringLiteral("_Delete"), 26,
                                   Keys(Qt::CTRL | Qt::Key_Delete), &TfMainZOV::actDeleteExecute);
    actUpdate = createWindowAction(this, "actUpdate", QStringLiteral("_Check for Updates"), 16, Keys(),
                                   &TfMainZOV::actUpdateExecute);
    actSupportMail = createWindowAction(this, "actSupportMail", QStringLiteral("_Send Mail to Support"), 74,
                                        Keys(), &TfMainZOV::actSupportMailExecute);
    actHamburger = createWindowAction(this, "actHamburger", QStringLiteral("_Menu"), 22, Keys(),
                                      &TfMainZOV::actHamburgerExecute);
    actAbout = createWindowAction(this, "actAbout", QStringLiteral("_About"), 39, Keys(Qt::CTRL | Qt::Key_I),
                                  &TfMainZOV::actAboutExecute);
    // Open and Delete stay disabled until `applyActionRule` finds a program name in the first job
    // row.
    actOpen->setEnabled(false);
    actDelete->setEnabled(false);
}

// An icon-only, auto-raised button for an action, placed at a fixed position inside its parent.
QToolButton* TfMainZOV::makeButton(QWidget* parent, const char* name, QAction* action, QPoint position)
{
    QToolButton* button = createActionButton(parent, name, action, Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setGeometry(QRect(position, QSize(kButtonSize, kButtonSize)));
    return button;
}

void TfMainZOV::createTopPanel()
{
    spnTop = new Panel(this);
    spnTop->setObjectName(QStringLiteral("spnTop"));
    spnTop->setFixedHeight(kTopPanelHeight);
    spnTop->setFrameShape(QFrame::NoFrame);
    sbbtnMenu = makeButton(spnTop, "sbbtnMenu", actHamburger, {5, 6});
    sbbtnNew = makeButton(spnTop, "sbbtnNew", actNew, {41, 6});
    sbbtnOpen = makeButton(spnTop, "sbbtnOpen", actOpen, {77, 6});
    sbbtnDelete = makeButton(spnTop, "sbbtnDelete", actDelete, {186, 6});

    spnTopRight = new Panel(spnTop);
    spnTopRight->setObjectName(QStringLiteral("spnTopRight"));
    spnTopRight->setFrameShape(QFrame::NoFrame);
    // 86 pixels hold both buttons: the second starts at 46 and ends at 76, which leaves a 10-pixel
    // margin on each side.
    spnTopRight->setFixedSize(86, kTopPanelHeight);
    sbbtnOptions = makeButton(spnTopRight, "sbbtnOptions", actOptions, {10, 5});
    sbbtnHelp = makeButton(spnTopRight, "sbbtnHelp", actHelp, {46, 5});

    // The right-hand group keeps to the panel's right edge.
    auto* topLayout = new QHBoxLayout(spnTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // The left buttons have fixed geometry outside the layout; only the right group is laid out.
    topLayout->addStretch();
    topLayout->addWidget(spnTopRight);
}

void TfMainZOV::createJobGrid()
{
    // One empty row to begin with; `actNewExecute` puts the first job into it instead of appending
    // a row.
    asgTrans = new QTableWidget(1, int(std::size(kGridColumns)), this);
    asgTrans->setObjectName(QStringLiteral("asgTrans"));
    asgTrans->setFont(designFont(13));
    asgTrans->horizontalHeader()->setFont(designFont(11, true));
    asgTrans->verticalHeader()->hide();
    asgTrans->verticalHeader()->setDefaultSectionSize(22);
    asgTrans->horizontalHeader()->setFixedHeight(22);
    asgTrans->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // `JobGrid` takes the table as its QObject parent, so it lives exactly as long as the grid.
    jobGrid = new JobGrid(asgTrans);
    connect(jobGrid, &JobGrid::doubleClicked, this, &TfMainZOV::asgTransDblClick);
    connect(jobGrid, &JobGrid::keyPressed, this, &TfMainZOV::asgTransKeyPress);
    QStringList headers;
    // Design headers and widths hold only until a loaded job file shows its own.
    for (int column = 0; column < int(std::size(kGridColumns)); ++column) {
        headers.append(QString::fromUtf8(kGridColumns[column].header));
        asgTrans->setColumnWidth(column, kGridColumns[column].width);
    }
    asgTrans->setHorizontalHeaderLabels(headers);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(spnTop);
    layout->addWidget(asgTrans);
    setCentralWidget(central);
}

void TfMainZOV::createStatusBar()
{
    sStatusPanel0 = new QLabel(this);
    sStatusPanel0->setObjectName(QStringLiteral("sStatusPanel0"));
    sStatusPanel1 = new QLabel(this);
    sStatusPanel1->setObjectName(QStringLiteral("sStatusPanel1"));
    statusBar()->setObjectName(QStringLiteral("sStatusBar1"));
    // The licence panel stretches over the free width; the skin panel keeps to the right edge.
    statusBar()->addWidget(sStatusPanel0, 1);
    statusBar()->addPermanentWidget(sStatusPanel1);
    connect(sSkinManager1, &SkinManager::skinChanged, this, [this] {
        sStatusPanel1->setText(kSkinPanelPrefix + sSkinManager1->skinName());
    });
}

void TfMainZOV::createMainMenu()
{
    pmMain = new BandMenu(this);
    pmMain->setObjectName(QStringLiteral("pmMain"));
    miTrans1 = new BandMenu(pmMain);
    miTrans1->setTitle(QStringLiteral("_Übersetzung"));
    miTrans1->menuAction()->setObjectName(QStringLiteral("miTrans1"));
    miTrans1->addAction(actNew);
    miTrans1->addAction(actOpen);
    miTrans1->addSeparator()->setObjectName(QStringLiteral("N3"));
    miTrans1->addAction(actDelete);

    pmMain->addMenu(miTrans1);
    pmMain->addSeparator()->setObjectName(QStringLiteral("N1"));
    pmMain->addActions({actOptions, actHelp, actAbout, actUpdate, actSupportMail});
    pmMain->addSeparator()->setObjectName(QStringLiteral("N2"));
    pmMain->addAction(actClose);

    // Each menu asks for its band when shown. Both start from their own caption and visibility,
    // and `sSkinManager1GetMenuExtraLineData` decides the rest. `pmMain`'s first action is
    // `miTrans1`'s menu action, so it gets the caption and a visible line. `miTrans1`'s first
    // action is `actNew`, so its line is hidden.
    for (BandMenu* menu : {pmMain, miTrans1}) {
        connect(menu, &BandMenu::bandRequested, this, [this](BandMenu* shown) {
            QString caption = shown->bandCaption();
            bool lineVisible = shown->bandVisible();
            sSkinManager1GetMenuExtraLineData(shown->actions().value(0), caption, lineVisible);
            shown->setBand(caption, lineVisible);
        });
    }
}

void TfMainZOV::FormCreate()
{
    // Emptied so that `ReadOptions` refills the list from the LANG section alone.
    m_state.slLang.clear();
    // Set first: the language read below is applied by the first activation.
    bStart = true;
    ReadOptions();
}

void TfMainZOV::ReadOptions()
{
    const IniFile settings(m_state.settingsFilePath());
    // An unreadable settings file is reported and read as empty: the window
    // opens with the defaults and the job file is still loaded as usual.
    if (!settings.ok())
        ShowErrorMsg(fileFailureText(settings.failure(), m_state.sLangFile));

    const GeneralSettings general = readGeneralSettings(settings);
    // Saved bounds replace the design size set in the constructor.
    restoreWindowBounds(this, general.window);
    sSkinManager1->select(general.skinName, general.skinDir, general.useSkin);
    sStatusPanel1->setText(kSkinPanelPrefix + sSkinManager1->skinName());
    m_state.sPathGT = general.translatorUrl;
    m_state.sMakerUrl = general.makerUrl;
    m_state.bOLM = general.outlookMail;
    // Marks the job file for conversion when the settings were written by an older data release
    // than `kCurrentDataRelease`.
    m_jobFile.setConversionPending(general.release < kCurrentDataRelease);
    m_state.setLanguage(general.language);
    m_state.slLang = settings.sectionValues(QStringLiteral("LANG"));
}

// From the options dialog, the general options are written from the state and the skin manager;
// otherwise only the window bounds are written. It gives false when the file cannot be opened or
// saved, and then fills `error` if one is given.
bool TfMainZOV::WriteOptions(bool bFromOptions, QString* error)
{
    IniFile settings(m_state.settingsFilePath());
    if (!settings.ok()) {
        if (error)
            *error = fileFailureText(settings.failure(), m_state.sLangFile);
        return false;
    }
    if (bFromOptions) {
        GeneralSettings options;
        options.language = m_state.sLang;
        options.useSkin = sSkinManager1->active();
        options.skinName = sSkinManager1->skinName();
        options.skinDir = sSkinManager1->skinDirectory();
        options.outlookMail = m_state.bOLM;
        writeGeneralOptions(settings, options);
    } else {
        writeWindowBounds(settings, kGeneral, windowBounds(this), true);
    }
    if (!settings.save()) {
        if (error)
            *error = fileFailureText(settings.failure(), m_state.sLangFile);
        return false;
    }
    return true;
}

void TfMainZOV::FormActivate()
{
    // After a failed load, the one activation that follows the error message is skipped, so
    // closing the message does not at once load and show the same error again.
    if (bSkipActivation) {
        bSkipActivation = false;
        return;
    }
    if (!bStart)
        return;
    // Repainting stays off through the load and the localisation, and comes back on any return.
    const RepaintSuspension repaint(asgTrans);
    QString error;
    if (!LoadTransGrid(&error)) {
        // bStart stays set, so the next activation loads again.
        bSkipActivation = true;
        ShowErrorMsg(error);
        return;
    }
    setStatusTexts();
    if (m_state.hasLanguageFile())
        TranslateForm(this, m_state.sLangFile, false);
    // Runs after the load, since it reads the first job row.
    applyActionRule();
    // Shortcuts and Enter on the grid work from the start, without a first click into the window.
    asgTrans->setFocus(Qt::ActiveWindowFocusReason);
    // Cleared last: Enter on the grid opens jobs only after a successful first load.
    bStart = false;
}

void TfMainZOV::FormLanguageChange()
{
    // Qt's own texts follow every language change, even before the first activation.
    installQtTranslations(m_state.sLang);
    // Before the first activation there is nothing to redo: it localises the window itself.
    if (bStart || !m_state.hasLanguageFile())
        return;
    TranslateForm(this, m_state.sLangFile, false);
    setStatusTexts();
}

void TfMainZOV::setStatusTexts()
{
    sStatusPanel0->setText(GetLngMessage(QStringLiteral("MsgLiz"), m_state.sLangFile) + u' ' + programLicence());
    // Line-break cells whose stored value is "1" show this text.
    jobGrid->setAsSourceText(messageText(QStringLiteral("MsgLineBreaksAsSource"), m_state.sLangFile));
}

void TfMainZOV::applyActionRule()
{
    // Table row 0 is the grid's row 1, the first job row (the header row is the table's header).
    const QTableWidgetItem* firstName = asgTrans->rowCount() > 0 ? asgTrans->item(0, 0) : nullptr;
    // Only row 0's program name counts. With only the empty starting row, both actions stay
    // disabled.
    const bool hasJob = firstName && !firstName->text().isEmpty();
    actOpen->setEnabled(hasJob);
    actDelete->setEnabled(hasJob);
}

void TfMainZOV::closeEvent(QCloseEvent* event)
{
    FormClose();
    // The close always goes ahead, whatever `FormClose` reports.
    event->accept();
}

void TfMainZOV::FormClose()
{
    // A settings file that cannot be written is reported once; the window closes all the same.
    QString error;
    if (!WriteOptions(false, &error))
        ShowErrorMsg(error);
    m_state.slLang.clear();
}

void TfMainZOV::actCloseExecute()
{
    close();
}

void TfMainZOV::actNewExecute()
{
    ClearTrans();
    // Without `runWizard`, `rcTrans` stays the empty job that `ClearTrans` left, and nothing
    // changes.
    if (runWizard)
        rcTrans = runWizard(true, TrcTrans(), jobsInGrid(*asgTrans));
    // A returned job without a program name leaves the grid untouched.
    if (rcTrans.sProgName.isEmpty())
        return;
    // A grid without jobs shows one empty row: the first job goes there.
    const bool onlyEmptyRow = asgTrans->rowCount() == 1 && jobCellText(*asgTrans, 0, kColProgName).isEmpty();
    if (onlyEmptyRow)
        UpdateTransRow(true);
    else
        AddTransRow();
}

void TfMainZOV::actOpenExecute()
{
    // With the header row alone there is no job to open.
    if (selectedJobRow(*asgTrans) < 0)
        return;
    // The selected row is read into a job before `rcTrans` is cleared, and the wizard gets it
    // along with all the grid's jobs.
    const TrcTrans selected = jobFromRowCells(jobRowTexts(*asgTrans, selectedJobRow(*asgTrans)));
    ClearTrans();
    if (runWizard)
        rcTrans = runWizard(false, selected, jobsInGrid(*asgTrans));
    if (!rcTrans.sProgName.isEmpty())
        UpdateTransRow(false);
}

void TfMainZOV::actDeleteExecute()
{
    if (selectedJobRow(*asgTrans) < 0)
        return;
    // Deletes only on a Yes answer to the localised question.
    if (AskConfirmMsg(GetLngMessage(QStringLiteral("MsgAskDelEntry"), m_state.sLangFile)) == kIdYes)
        deleteSelectedTransRow();
}

void TfMainZOV::asgTransDblClick()
{
    actOpenExecute();
}

void TfMainZOV::asgTransKeyPress(QChar key)
{
    // Character 13 is Enter; before the first load it does nothing.
    if (key == QChar(13) && !bStart)
        actOpenExecute();
}

void TfMainZOV::ClearTrans()
{
    rcTrans = TrcTrans();
}

void TfMainZOV::AddTransRow()
{
    jobGrid->appendRow();
    const int row = asgTrans->rowCount() - 1;
    // The row is stamped with the current date and time through `jobRowCells`.
    jobGrid->setRowCells(row, jobRowCells(rcTrans, QDateTime::currentDateTime()));
    // The stored job is the selected one, ready to be opened again.
    jobGrid->selectJobRow(row);
    saveAndReloadTransGrid();
}

void TfMainZOV::UpdateTransRow(bool bFirstRow)
{
    // `bFirstRow` targets the empty starting row; otherwise the selected job is rewritten in
    // place.
    const int row = bFirstRow ? 0 : selectedJobRow(*asgTrans);
    jobGrid->setRowCells(row, jobRowCells(rcTrans, QDateTime::currentDateTime()));
    jobGrid->selectJobRow(row);
    saveAndReloadTransGrid();
}

void TfMainZOV::deleteSelectedTransRow()
{
    // `removeRow` selects the row that takes the deleted one's place, or the new last row.
    jobGrid->removeRow(selectedJobRow(*asgTrans));
    saveAndReloadTransGrid();
}

// The grid is stored, then loaded back, so it shows what the job file holds. A failed save skips
// the reload, and any failure skips `applyActionRule`. Repainting resumes at the end of the inner
// scope on every path.
void TfMainZOV::saveAndReloadTransGrid()
{
    {
        const RepaintSuspension repaint(asgTrans);
        QString error;
        if (!SaveTransGrid(&error)) {
            ShowErrorMsg(error);
            return;
        }
        // The pause before reading the file back runs timers and painting but
        // takes no user input, so no other command starts in the middle of a store.
        QEventLoop pause;
        QTimer::singleShot(kPauseBeforeReadingBackMs, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
        if (!LoadTransGrid(&error)) {
            ShowErrorMsg(error);
            return;
        }
    }
    applyActionRule();
}

// The grid's current table is handed to the load, which fills it. It is shown only when the file
// was read, even if a problem is reported as well. `error` must point to a string, since a failed
// load writes it unchecked.
bool TfMainZOV::LoadTransGrid(QString* error)
{
    JobTable table = jobGrid->table();
    const JobFileLoad load = m_jobFile.load(table);
    if (load.read == JobFileRead::Read)
        jobGrid->show(table);
    if (!load.ok())
        *error = jobFileProblemText(load.problem, m_state.sPathFile, m_state.sLangFile);
    return load.ok();
}

bool TfMainZOV::SaveTransGrid(QString* error)
{
    FileFailure failure;
    switch (m_jobFile.save(jobGrid->table(), &failure)) {
    case JobFileSave::Saved:
        return true;
    // `NotRead` means the job file was never loaded, and the message says so.
    case JobFileSave::NotRead:
        *error = messageText(QStringLiteral("MsgErrorJobFileNotLoaded"), m_state.sLangFile);
        return false;
    case JobFileSave::Failed:
        *error = fileFailureText(failure, m_state.sLangFile);
        return false;
    }
    return false;
}

void TfMainZOV::actOptionsExecute()
{
    // A modal options dialog. Its callback stores the general options through `WriteOptions` with
    // `bFromOptions` set.
    TfOpt options(m_state, *sSkinManager1, [this](QString* error) { return WriteOptions(true, error); }, this);
    options.exec();
}

void TfMainZOV::actUpdateExecute()
{
    TfDownload::DL_CheckForUpdates(QStringLiteral("THE_ZOV"), m_state.sLangFile, m_state, this);
}

void TfMainZOV::actSupportMailExecute()
{
    sendSupportMail(m_state);
}

void TfMainZOV::actAboutExecute()
{
    runAboutBox(m_state, this);
}

void TfMainZOV::actHelpExecute()
{
    // The quick-start document for the current language code, such as Zovanta_QuickStart_EN.pdf;
    // when it is missing, the DE one is opened.
    QString document = m_state.sPath + QStringLiteral("Zovanta_QuickStart_") + m_state.sLang + QStringLiteral(".pdf");
    if (!QFile::exists(document))
        document = m_state.sPath + QStringLiteral("Zovanta_QuickStart_DE.pdf");
    shellOpenOrReport(QUrl::fromLocalFile(document), m_state.sLangFile);
}

void TfMainZOV::actHamburgerExecute()
{
    // The menu opens 8 pixels right of the panel's left edge, at its bottom, mapped from
    // central-widget coordinates to the screen.
    const QPoint below(spnTop->x() + 8, spnTop->y() + spnTop->height());
    pmMain->popup(centralWidget()->mapToGlobal(below));
}

void TfMainZOV::sSkinManager1GetMenuExtraLineData(QAction* firstItem, QString& caption, bool& lineVisible)
{
    // Only a menu whose first action is named "miTrans1" gets the caption and line; for every
    // other menu, the line is hidden and the caption is left as it was.
    if (firstItem && firstItem->objectName() == QLatin1String("miTrans1")) {
        caption = QStringLiteral("Zovanta");
        lineVisible = true;
    } else {
        lineVisible = false;
    }
}
