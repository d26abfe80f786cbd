#pragma once

#include "core/jobs/TrcTrans.h"
#include "core/service/ServiceTranslation.h"
#include "core/settings/WindowBounds.h"
#include "core/translate/EarlierTranslation.h"
#include "core/translate/Extraction.h"
#include "core/translate/TranslationCheck.h"
#include "core/translate/Translators.h"
#include "gui/wizard/TextHandOver.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class FileDialogSpec;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class ProgramState;
class ReuseOffer;

// The three-step translation wizard: describe the job and extract its texts,
// hand them to the translator, merge the translation back. It is given the job
// to open and hands back the job to store (`finishedJob`). Its parts lie in
// three files: TranslateWizardPages.cpp builds the controls,
// TranslateWizardSettings.cpp reads and keeps the remembered lists, the
// window's place and the job, and TranslateWizard.cpp runs the steps. Step 2
// hands the texts over through a TextHandOver: BrowserHandOver for a web
// translator, ServiceHandOver for a translation service.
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
    // The jobs of the job list, among which an earlier release of the same
    // program is offered for carrying its translation over.
    QList<TrcTrans> earlierJobs;

    // Shows the compare window at the finish; tests put a stand-in here.
    std::function<void(const QString& sourceFile, const QString& destinationFile)> runCompare;
    // Makes the transfers a translation service's texts go through: Qt
    // Network's, from the network module; tests put their own here.
    TransferFactory createTransfer;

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
    QComboBox* scbLineBreaks = nullptr; // the destination's line breaks: CR LF or as the source
    QComboBox* scbTranslator = nullptr; // on step 2: the web translator to use
    // Step 2 and 3 controls of the browser route (BrowserHandOver).
    QLabel* slblNote2 = nullptr;
    // Texts longer than the translator takes at once go to it block by block:
    // which block is on the clipboard, and the button that takes its translation.
    QLabel* slblBlock = nullptr;
    QPushButton* sbbtnOpenTranslator = nullptr;
    QPushButton* sbbtnTakeBlock = nullptr;
    QLabel* slblBlocks3 = nullptr; // on step 3 instead of the note, once every block is in
    QLabel* slblNotes3 = nullptr;
    // Step 2 and 3 controls of the service route (ServiceHandOver).
    QLabel* slblService2 = nullptr;
    QLineEdit* sedtApiKey = nullptr; // the service's key, shown as dots
    QLabel* slblApiKeyStore = nullptr;
    QPushButton* sbbtnTranslateNow = nullptr;
    QPushButton* sbbtnCancelService = nullptr;
    QProgressBar* sprbService = nullptr;
    QLabel* slblServiceProgress = nullptr;
    QLabel* slblService3 = nullptr;
    QCheckBox* sckbDisplayResult = nullptr;
    QCheckBox* sckbSave = nullptr;
    ReuseOffer* spnReuse = nullptr;
    QLabel* slblReuse2 = nullptr; // what the earlier translation covered, on step 2
    QLabel* slblBackup2 = nullptr; // where the former destination is kept, on step 2
    QLabel* slblReuse3 = nullptr; // the same on step 3, when nothing is left to translate
    bool bNothingLeft = false;    // every text was carried over: no web translator, no merge
    QList<qsizetype> newLines;    // with an earlier translation: the lines translated anew, for the compare window
    // What the translator broke that the check cannot see, at the lines of
    // the destination, for the compare window.
    QList<LineProblem> translatorProblems;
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
    QAction* actOpenTranslator = nullptr;
    QAction* actTakeBlock = nullptr;
    QAction* actTranslateNow = nullptr;
    QAction* actCancelService = nullptr;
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
    void scbTranslatorChange();
    void ShowStep();
    // False when the step's work failed; the wizard then stays on the step.
    bool DoStep();
    // False on a failure, without texts, or when the user goes back to pick another encoding.
    bool ExtractTexts();
    // False when nothing was merged or the destination could not be read or written.
    bool MergeTranslation();
    void LoadSettings();
    void SaveSettings();
    void LoadJob();

    // Step 2 hands the texts over through `route` from now on; the route
    // before it stops and hides its controls. The wizard keeps both. The
    // wizard sets the route of the chosen translator itself: the browser for
    // a web translator, the service route for a translation service.
    void setHandOver(TextHandOver* route);

    // Cancel, Esc and the close box: a job whose fields were changed (or
    // whose texts went out) is discarded only when the user says so.
    void reject() override;

protected:
    void done(int result) override;

private:
    void FormCreate();
    void FormClose();
    void createSourceGroup();
    void createDestinationGroup();
    void createPages();
    void createStep1Page();
    void createStep2Page();
    void createServiceControls(QVBoxLayout* step2);
    void createStep3Page();
    void createButtonBar();
    void alignLabelColumns();
    void setTabOrder();
    WindowBounds storedBounds() const;
    QString nextBlocker() const;
    QString fieldName(const QWidget* field) const;
    void finishJob();
    bool acceptEncodingChanges(const QString& sourcePath);
    void storeJob();
    void offerReuse();
    void showReuseCounts(const ExtractionResult& result, bool reuseAsked);
    void showBackup(const ExtractionResult& result, const ExtractionInput& input);
    std::optional<EarlierFiles> earlierFiles(const QString& destination) const;
    const Translator& chosenTranslator() const;
    TextHandOver* routeFor(const Translator& translator) const;
    void findTranslatorProblems();
    // The route tells the steps what became of the hand-over.
    void handOverChanged();
    void handOverFinished();
    void handOverFailed(const QString& text);
    void handOverProgress(int done, int total);
    // The step-1 fields as they stand, to tell whether the user changed them.
    QStringList fieldValues() const;
    bool hasWorkToLose() const;
    QString message(const char* key) const;

    ProgramState& m_state;
    bool bStart = true;
    bool m_closing = false;
    int m_extractedTexts = 0; // texts that step 1 handed over
    // The destination step 1 wrote, and where it kept the destination it
    // replaced the first time: running step 1 again replaces only the
    // wizard's own file, so the backup keeps what was there before.
    QString m_writtenDestination;
    QString m_backupPath;
    QStringList m_openedValues; // the step-1 fields as the wizard opened
    int m_translatorIndex = 0;  // the translator the texts were handed over for
    QList<Translator> m_translators;
    HandOverJob m_handOverJob; // what step 2 hands over
    TextHandOver* m_handOver = nullptr;
    TextHandOver* m_browserRoute = nullptr;
    TextHandOver* m_serviceRoute = nullptr;
    // The last extraction, which tells the lines of the texts.
    ExtractionInput m_extractionInput;
    ExtractionResult m_extraction;
};

// Runs the wizard modally for a new job or for `job`, with the jobs of the job
// list as `earlierJobs`, and returns the job to store (an empty program name:
// nothing to store).
TrcTrans runTranslateWizard(ProgramState& state, QWidget* parent, bool isNew, const TrcTrans& job,
                            const QList<TrcTrans>& earlierJobs = {});
