#pragma once

#include "core/jobs/TrcTrans.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class FileDialogSpec;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class ProgramState;

// The three-step translation wizard: describe the job and extract its texts,
// open the web translator, merge the translation back. It is given the job
// to open and hands back the job to store (`finishedJob`).
class TfTranslate : public QDialog
{
    Q_OBJECT

public:
    explicit TfTranslate(ProgramState& state, QWidget* parent = nullptr);

    // True for a new job; false to open `openedJob`.
    bool bNew = true;
    TrcTrans openedJob;
    // Filled at the finish when "Save Settings" is ticked; an empty program
    // name means there is nothing to store.
    TrcTrans finishedJob;

    // Shows the compare window at the finish; tests put a stand-in here.
    std::function<void(const QString& sourceFile, const QString& destinationFile)> runCompare;

    int iStep = 1;
    QString sTempFile;
    int DestEncoding = 0; // index into the encoding table

    QTabWidget* spcTranslate = nullptr;
    QWidget* stbsStep1 = nullptr;
    QWidget* stbsStep2 = nullptr;
    QWidget* stbsStep3 = nullptr;
    QGroupBox* sgbSource = nullptr;
    QGroupBox* sgbDest = nullptr;
    QComboBox* scbProgname = nullptr;
    QLineEdit* sedtRelease = nullptr;
    QComboBox* scbTrenner = nullptr;
    QComboBox* scbLang = nullptr;
    QLineEdit* sedtPath = nullptr;
    QToolButton* sbbtnPath = nullptr;
    QComboBox* scbEncoding = nullptr;
    QComboBox* scbLangDest = nullptr;
    QLineEdit* sedtPathDest = nullptr;
    QToolButton* sbbtnPathDest = nullptr;
    QSpinBox* sspnedtEmptyRowsDest = nullptr;
    QLineEdit* sedtNotTranslateBeginDest = nullptr;
    QComboBox* scbTranslator = nullptr;
    QLabel* slblNote2 = nullptr;
    QLabel* slblNotes3 = nullptr;
    QCheckBox* sckbDisplayResult = nullptr;
    QCheckBox* sckbSave = nullptr;
    // Says on step 1 what keeps Next disabled.
    QLabel* slblNextHint = nullptr;
    QPushButton* sbbtnBack = nullptr;
    QPushButton* sbbtnCancel = nullptr;
    QPushButton* sbbtnNext = nullptr; // the default button: Enter moves on

    QAction* actNext = nullptr;
    QAction* actPrior = nullptr;
    QAction* actCancel = nullptr;
    QAction* actPath = nullptr;
    QAction* actPathDest = nullptr;
    FileDialogSpec* sOpenDialog1 = nullptr;
    FileDialogSpec* sSaveDialog1 = nullptr;

    // Event handlers and steps.
    void FormActivate();
    void actNextExecute();
    void actPriorExecute();
    void actCancelExecute();
    void actPathExecute();
    void actPathDestExecute();
    void scbPrognameChange();
    void scbEncodingChange();
    void ShowStep();
    void DoStep();
    void ExtractTexts();
    // False when the destination could not be read or written.
    bool MergeTranslation();
    void OpenTranslator();
    void LoadSettings();
    void SaveSettings();
    void LoadJob();

protected:
    void done(int result) override;

private:
    void FormCreate();
    void FormClose();
    void createSourceGroup();
    void createDestinationGroup();
    void createPages();
    void createButtonBar();
    void alignLabelColumns();
    void setTabOrder();
    QString nextBlocker() const;
    QString fieldName(const QWidget* field) const;
    void finishJob();
    void storeJob();

    ProgramState& m_state;
    bool bStart = true;
    bool m_closing = false;
};

// Runs the wizard modally for a new job or for `job`, and returns the job to
// store (an empty program name: nothing to store).
TrcTrans runTranslateWizard(ProgramState& state, QWidget* parent, bool isNew, const TrcTrans& job);
