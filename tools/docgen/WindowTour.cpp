/*
 * Runs the program's real windows through the example job and keeps an image of each one under a
 * name. The constructor makes a temporary program folder with a copy of the settings and one
 * language file, builds a ProgramState on it, and writes the example files into a second temporary
 * folder. takePictures fills the job list through two wizard hooks. runWizard, translateBlocks and
 * showResult then step the wizard and grab each window into m_pictures. After each step
 * expectNoBox checks the recorded message boxes, and any state other than the expected one throws
 * TourFailure.
 */
#include "WindowTour.h"

#include "core/lang/Messages.h"
#include "core/settings/IniFile.h"
#include "core/text/LineEncoding.h"
#include "gui/compare/CompareWindow.h"
#include "gui/main/JobGrid.h"
#include "gui/main/MainWindow.h"
#include "gui/skins/SkinManager.h"
#include "gui/wizard/TranslateWizard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// The web translator whose limit splits the example's texts into blocks.
const QString kBlockTranslator = QStringLiteral("DeepL Translator");
// The translation service of the service route.
const QString kServiceTranslator = QStringLiteral("Apertium (this computer)");
// The windows that can be resized are pictured at these sizes, small enough
// for their texts to stay readable on the page.
const QSize kMainWindowSize(860, 330);
// This is the same width as the main window but taller, so the compare window can show both files
// and its problem list.
const QSize kCompareSize(860, 540);
// This bounds the loop in translateBlocks: if Take block stays enabled, the tour fails instead of
// looping forever.
constexpr int kMostBlocks = 20;

void settle()
{
    // Posted events such as layout and repaint requests are delivered first, then pending events
    // are processed, so a grab shows a window after its last change.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QString withSlash(const QString& path)
{
    // absolutePath drops a trailing separator, so the result ends in exactly one "/", as
    // ExampleJob's path concatenation needs.
    return QDir(path).absolutePath() + u'/';
}

} // namespace

WindowTour::WindowTour(const QString& resourceFolder, const QString& languageCode)
    : m_programFolder(QDir::tempPath() + QStringLiteral("/Zovanta-XXXXXX"))
    , m_jobFolder(QDir::tempPath() + QStringLiteral("/TinyNotes-XXXXXX"))
{
    // QTemporaryDir replaces "XXXXXX" with a unique part and removes both folders when the tour is
    // destroyed.
    if (!m_programFolder.isValid() || !m_jobFolder.isValid())
        throw TourFailure("cannot create the temporary folders");
    // The global icon pointer refers to this tour's own image module, which lives as long as the
    // tour; it is set before any window is built.
    dmImg24Icons = &m_images;
    setApplicationTitle(QStringLiteral("Zovanta"));
    prepareProgramFolder(resourceFolder, languageCode);
    // The program folder is prepared first, so the copied and edited settings are already in place
    // when ProgramState is made on it.
    m_state = std::make_unique<ProgramState>(m_programFolder.path());
    m_state->setLanguage(languageCode);
    if (!m_state->hasLanguageFile())
        throw TourFailure("no interface language file for the language");
    m_example = std::make_unique<ExampleJob>(withSlash(m_jobFolder.path()));
}

void WindowTour::prepareProgramFolder(const QString& resourceFolder, const QString& languageCode)
{
    const QDir program(m_programFolder.path());
    for (const char* folder : {"Data", "Lang", "Temp"})
        program.mkpath(QLatin1String(folder));
    const QString settingsFile = program.filePath(QStringLiteral("Data/the_zov.ini"));
    const QString languageFile = QStringLiteral("Lang/the_zov_") + languageCode + QStringLiteral(".lng");
    // QFile::copy does not overwrite an existing file; the freshly made folder holds none, so a
    // failure here means a delivered file is missing or unreadable.
    if (!QFile::copy(QDir(resourceFolder).filePath(QStringLiteral("Data/the_zov.ini")), settingsFile)
        || !QFile::copy(QDir(resourceFolder).filePath(languageFile), program.filePath(languageFile)))
        throw TourFailure("cannot copy the delivered settings and language file");
    // The main window takes the interface language and the skin from the settings.
    IniFile settings(settingsFile);
    settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("Language"), languageCode);
    settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("UseSkin"), QStringLiteral("1"));
    settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("SkinName"), SkinManager::kLightSkin);
    if (!settings.save())
        throw TourFailure("cannot write the settings file");
}

QMap<QString, QImage> WindowTour::takePictures()
{
    TfMainZOV mainWindow(*m_state);
    mainWindow.show();
    mainWindow.resize(kMainWindowSize);
    mainWindow.FormActivate();
    // The job list holds release 1.0 already ...
    mainWindow.runWizard = [this](bool, const TrcTrans&, const QList<TrcTrans>&) { return m_example->earlierJob(); };
    mainWindow.actNew->trigger();
    // ... and New (Ctrl+N) translates release 2.0.
    mainWindow.runWizard = [this](bool, const TrcTrans&, const QList<TrcTrans>& jobs) { return runWizard(jobs); };
    mainWindow.actNew->trigger();
    if (mainWindow.asgTrans->rowCount() != 2)
        throw TourFailure("the job list does not hold both releases");
    expectNoBox("in the job list");
    grab(QStringLiteral("main-window"), mainWindow);
    // The service route runs only after the main window is pictured, in a separate wizard given
    // the jobs the grid now holds.
    showServiceRoute(jobsInGrid(*mainWindow.asgTrans));
    return m_pictures;
}

TrcTrans WindowTour::runWizard(const QList<TrcTrans>& jobs)
{
    TfTranslate wizard(*m_state);
    wizard.bNew = true;
    wizard.earlierJobs = jobs;
    // The hook captures the wizard by reference; this is valid because the wizard lives until
    // runWizard returns. Its picture under "compare" is what the check after step 3 looks for.
    wizard.runCompare = [this, &wizard](const QString& sourceFile, const QString& destinationFile) {
        showResult(wizard, sourceFile, destinationFile);
    };
    wizard.show();
    wizard.FormActivate();
    fillStep1(wizard, kBlockTranslator);
    grab(QStringLiteral("wizard-step1"), wizard);

    wizard.actNext->trigger();
    expectNoBox("on step 1");
    if (wizard.iStep != 2)
        throw TourFailure("the wizard did not go on to step 2");
    wizard.actOpenTranslator->trigger();
    // m_shell records the address instead of opening a browser, and exactly one recorded address
    // is expected.
    if (m_shell.opened.size() != 1)
        throw TourFailure("Open translator opened no web page");
    grab(QStringLiteral("wizard-step2"), wizard);
    translateBlocks(wizard);

    wizard.actNext->trigger();
    expectNoBox("on step 2");
    if (wizard.iStep != 3)
        throw TourFailure("the wizard did not go on to step 3");
    grab(QStringLiteral("wizard-step3"), wizard);

    wizard.actNext->trigger();
    expectNoBox("on step 3");
    if (!m_pictures.contains(QStringLiteral("compare")))
        throw TourFailure("the wizard did not show the result");
    // This job becomes the second row of the job list.
    return wizard.finishedJob;
}

void WindowTour::showServiceRoute(const QList<TrcTrans>& jobs)
{
    // This wizard never leaves step 2 and closes when it goes out of scope, so nothing is
    // translated and no job is added.
    TfTranslate wizard(*m_state);
    wizard.bNew = true;
    wizard.earlierJobs = jobs;
    wizard.show();
    wizard.FormActivate();
    fillStep1(wizard, kServiceTranslator);
    wizard.actNext->trigger();
    expectNoBox("on step 1 of the service route");
    if (wizard.iStep != 2 || !wizard.sbbtnTranslateNow->isVisible())
        throw TourFailure("step 2 does not offer a service's Translate now");
    // Pictured before the run: the example goes to no service.
    grab(QStringLiteral("wizard-service"), wizard);
}

void WindowTour::fillStep1(TfTranslate& wizard, const QString& translatorName)
{
    const TrcTrans job = m_example->newJob();
    wizard.scbProgname->setEditText(job.sProgName);
    wizard.sedtRelease->setText(job.sProgVersion);
    wizard.scbTrenner->setEditText(job.sTrenner);
    wizard.scbLang->setEditText(job.sLangSrc);
    wizard.sedtPath->setText(QDir::toNativeSeparators(job.sLangFileSrc));
    wizard.scbEncoding->setCurrentIndex(job.iEncoding);
    wizard.scbLangDest->setEditText(job.sLangDest);
    wizard.sedtPathDest->setText(QDir::toNativeSeparators(job.sLangFileDest));
    wizard.sedtNotTranslateBeginDest->setText(job.sStart);
    // findText returns -1 when the delivered list has no entry of that name.
    const int translator = wizard.scbTranslator->findText(translatorName);
    if (translator < 0)
        throw TourFailure("the delivered translators lack " + translatorName.toStdString());
    wizard.scbTranslator->setCurrentIndex(translator);
    if (!wizard.actNext->isEnabled())
        throw TourFailure("Next stays disabled on step 1");
    // The last field filled keeps no selection in the picture.
    wizard.scbProgname->setFocus();
    wizard.scbProgname->lineEdit()->deselect();
}

void WindowTour::translateBlocks(TfTranslate& wizard)
{
    if (!wizard.sbbtnTakeBlock->isVisible())
        throw TourFailure("the example's texts do not go over in blocks");
    // The translator gives back each block the clipboard holds; its copy is taken by itself.
    for (int block = 0; wizard.actTakeBlock->isEnabled(); ++block) {
        // The clipboard holds the block the wizard put there; its German goes back through copy,
        // which also emits the clipboard-watch signal.
        const QString translation = m_example->translated(m_clipboard.text());
        // block counts from 0, so at most kMostBlocks blocks are translated, and another pass
        // throws.
        if (block == kMostBlocks || translation.isEmpty())
            throw TourFailure("a block on the clipboard holds texts the example does not know");
        m_clipboard.copy(translation);
    }
    if (!wizard.actNext->isEnabled())
        throw TourFailure("Next stays disabled after the last block");
}

void WindowTour::showResult(TfTranslate& wizard, const QString& sourceFile, const QString& destinationFile)
{
    // The compare window is given the wizard as parent and receives the wizard's new lines,
    // translator problems and its separator, comment mark and empty-row count, which the check
    // uses.
    TfCompare window(*m_state, sourceFile, destinationFile, &wizard);
    window.newLines = wizard.newLines;
    window.translatorProblems = wizard.translatorProblems;
    window.check = {wizard.scbTrenner->currentText(), wizard.sedtNotTranslateBeginDest->text(),
                    wizard.sspnedtEmptyRowsDest->value()};
    window.show();
    window.resize(kCompareSize);
    window.FormActivate();
    // The check runs while events are processed, so it is polled for up to 10000 ms in slices of
    // at most 50 ms. If the deadline passes, the empty problem list below still catches a missing
    // result; the example's dropped "%2" is expected to show up here as a problem.
    const QDeadlineTimer deadline(10000);
    while (window.isCheckingProblems() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (window.slvProblems->topLevelItemCount() == 0)
        throw TourFailure("the compare window lists no problem");
    // The first problem chosen, as F8 chooses it.
    window.slvProblems->setCurrentItem(window.slvProblems->topLevelItem(0));
    grab(QStringLiteral("compare"), window);
    expectNoBox("in the compare window");
}

void WindowTour::grab(const QString& name, QWidget& window)
{
    settle();
    // A second grab under the same name replaces the earlier image.
    m_pictures.insert(name, window.grab().toImage());
}

void WindowTour::expectNoBox(const char* when)
{
    // Recorded texts are never cleared, so the first unexpected box makes this check throw and
    // ends the tour; the message names only that first box.
    if (!m_boxes.texts.isEmpty())
        throw TourFailure(std::string("a message box came up ") + when + ": " + m_boxes.texts.first().toStdString());
}
