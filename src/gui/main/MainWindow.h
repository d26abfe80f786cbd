#pragma once

#include "core/jobs/TrcTrans.h"
#include "gui/widgets/Panel.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>

class BandMenu;
class JobGrid;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;
class SkinManager;

// The main window: the job grid and the program's commands. It lives for the
// whole run and holds the state every other window reads (program folders,
// interface language, translator address, mail choice, language list, the
// current job record and the job grid).
class TfMainZOV : public QMainWindow
{
    Q_OBJECT

public:
    // The program folder defaults to the executable's folder; tests pass their own.
    explicit TfMainZOV(const QString& programFolder = QString(), QWidget* parent = nullptr);
    ~TfMainZOV() override;

    QString sLang;
    QString sLangFile;
    QString sPath;
    QString sPathData;
    QString sPathFile;
    QString sPathGT;
    QString sPathLang;
    QString sPathTemp;
    TrcTrans rcTrans;
    bool bOLM = false;
    QStringList slLang;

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

    // Runs the translation wizard modally, for a new job (true) or for the
    // selected job (false); tests put a stand-in here.
    std::function<void(bool isNew)> runWizard;

    QString settingsFilePath() const { return sPathData + QStringLiteral("the_zov.ini"); }

    void ReadOptions();
    // Returns false (and reports nothing) when the settings file could not be written.
    bool WriteOptions(bool bFromOptions, QString* error = nullptr);

    // Event handlers.
    void FormActivate();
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
    void FormCreate(const QString& programFolder);
    void FormClose();
    void createActions();
    void createTopPanel();
    void createJobGrid();
    void createStatusBar();
    void createMainMenu();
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
    bool convertJobFile(QString* error);

    bool bNewRelease = false;
    bool bStart = false;
    JobGrid* jobGrid = nullptr;
    // The grid holds the job file's jobs (or there was no job file), so a
    // store cannot lose jobs that the grid never showed.
    bool bJobFileInGrid = false;
    // The activation by which the window comes back from the error box of a
    // failed first load; retrying on it would show the box again at once.
    bool bSkipActivation = false;
};

extern TfMainZOV* fMainZOV;
