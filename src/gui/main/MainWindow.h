#pragma once

#include "core/jobs/JobFileStore.h"
#include "core/jobs/TrcTrans.h"
#include "gui/widgets/Panel.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>

class BandMenu;
class ProgramState;
class JobGrid;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;
class SkinManager;

// The main window: the job grid and the program's commands. It lives for the
// whole run; the state other windows read is the program state it is given.
class TfMainZOV : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfMainZOV(ProgramState& state, QWidget* parent = nullptr);

    ProgramState& state() const { return m_state; }

    // The job the last command stores (an empty program name: none).
    TrcTrans rcTrans;

    // Components, named as the language files address them.
    Panel* spnTop = nullptr;
    Panel* spnTopRight = nullptr;
    QToolButton* sbbtnMenu = nullptr;
    QToolButton* sbbtnNew = nullptr;
    QToolButton* sbbtnOpen = nullptr;
    QToolButton* sbbtnDelete = nullptr;
    QToolButton* sbbtnOptions = nullptr;
    QToolButton* sbbtnHelp = nullptr;
    QTableWidget* asgTrans = nullptr;
    QLabel* sStatusPanel0 = nullptr;
    QLabel* sStatusPanel1 = nullptr;
    SkinManager* sSkinManager1 = nullptr;
    BandMenu* pmMain = nullptr;
    BandMenu* miTrans1 = nullptr;

    QAction* actClose = nullptr;
    QAction* actNew = nullptr;
    QAction* actHelp = nullptr;
    QAction* actOptions = nullptr;
    QAction* actOpen = nullptr;
    QAction* actDelete = nullptr;
    QAction* actUpdate = nullptr;
    QAction* actSupportMail = nullptr;
    QAction* actHamburger = nullptr;
    QAction* actAbout = nullptr;

    // Runs the translation wizard modally for a new job (isNew, `job` empty)
    // or for the selected job, with all jobs of the grid (`jobs`, among which
    // it may offer an earlier release's translation), and returns the job to
    // store (an empty program name: nothing to store); tests put a stand-in here.
    std::function<TrcTrans(bool isNew, const TrcTrans& job, const QList<TrcTrans>& jobs)> runWizard;

    void ReadOptions();
    // Returns false (and reports nothing) when the settings file could not be written.
    bool WriteOptions(bool bFromOptions, QString* error = nullptr);

    // Event handlers.
    void FormActivate();
    // The interface language changed: texts of the window, the status bar and Qt's own texts.
    void FormLanguageChange();
    void actCloseExecute();
    void actNewExecute();
    void actHelpExecute();
    void actOptionsExecute();
    void actOpenExecute();
    void actDeleteExecute();
    void actUpdateExecute();
    void actSupportMailExecute();
    void actHamburgerExecute();
    void actAboutExecute();
    void sSkinManager1GetMenuExtraLineData(QAction* firstItem, QString& caption, bool& lineVisible);
    void asgTransDblClick();
    void asgTransKeyPress(QChar key);

    // Open and Delete are enabled exactly when the grid shows at least one job.
    void applyActionRule();
    bool firstActivationPending() const { return bStart; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void createActions();
    void createTopPanel();
    void createJobGrid();
    void createStatusBar();
    void createMainMenu();
    void setTabOrder();
    QToolButton* makeButton(QWidget* parent, const char* name, QAction* action, QPoint position);
    void setStatusTexts();

    // The job list: asgTrans and the job file sPathFile.
    void ClearTrans();
    void AddTransRow();
    void UpdateTransRow(bool bFirstRow);
    void deleteSelectedTransRow();
    void saveAndReloadTransGrid();
    // The job file operations tell their failure in `error`; the caller shows it and ends its command.
    bool LoadTransGrid(QString* error);
    bool SaveTransGrid(QString* error);

    ProgramState& m_state;
    JobFileStore m_jobFile;
    bool bStart = false;
    JobGrid* jobGrid = nullptr;
    // The activation by which the window comes back from the error box of a
    // failed first load; retrying on it would show the box again at once.
    bool bSkipActivation = false;
};
