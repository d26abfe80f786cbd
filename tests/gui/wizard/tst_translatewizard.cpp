/*
 * Qt Test suite that drives the translate wizard (TfTranslate) through its three steps: step 1
 * extracts the texts of a language file, step 2 puts them on the clipboard, in blocks when a
 * translator's character limit is too small, and step 3 opens a web translator and merges the
 * translation back into the destination. Each test opens a fresh wizard over a temporary program
 * folder and a ProgramState in German. It fills or changes step-1 fields, triggers the actions,
 * and then checks the destination bytes, the clipboard, the opened URLs, the shown message boxes
 * and the stored settings file. The memory clipboard, recording shell and scripted message boxes
 * are members that init() creates anew for every test, and the tests read them to see what the
 * wizard did. A second group checks how an earlier release's translation is reused, and a third
 * plays a translator that takes limited blocks and compares the result with a single whole-file
 * run.
 */
#include "common/MemoryClipboard.h"
#include "common/ProgramFolder.h"
#include "common/RecordingShell.h"
#include "common/ScriptedFileDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestFiles.h"
#include "core/app/ProgramState.h"
#include "core/jobs/JobRow.h"
#include "core/lang/MessageText.h"
#include "core/lang/Messages.h"
#include "core/settings/IniFile.h"
#include "core/text/LineEncoding.h"
#include "core/translate/TextBlocks.h"
#include "gui/compare/CompareEditor.h"
#include "gui/compare/CompareWindow.h"
#include "gui/main/ImageModule.h"
#include "gui/widgets/FileDialogSpec.h"
#include "gui/wizard/ReuseOffer.h"
#include "gui/wizard/TranslateWizard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#ifdef Q_OS_UNIX
#include "common/ChildProcess.h"
#include "common/SpecialFiles.h"
#include <sys/stat.h>
#endif

namespace {

// A small language file of ours: 50 lines, UTF-8 without a mark, CR LF.
const QString kSourceFile = fixturePath(QStringLiteral("Sample.isl"));
// Line count of the sample file; the compare window is expected to show one line more, and a
// leading-lines value this large is reset to 0 by step 1.
constexpr int kSourceLines = 50;
// Index used both for scbEncoding and for TrcTrans::iEncoding; the encoding test shows that this
// index reads "UTF8" and equals LineEncoding::Utf8.
constexpr int kUtf8 = 4;

// Returns an empty array when the file cannot be opened, so a missing destination or a folder in
// its place reads as empty here, and the caller's own comparison reports the difference.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The web translator as the tests play it: every line comes back marked.
QString translated(const QString& texts)
{
    // Each line from textLines is wrapped in guillemets and the lines are joined with CR LF and no
    // break after the last one, so the lines "A" and "B" come back as "«A»\r\n«B»".
    QStringList lines;
    for (const QString& line : textLines(texts))
        lines.append(QStringLiteral("«") + line + QStringLiteral("»"));
    return lines.join(QStringLiteral("\r\n"));
}

// A language file of our own, longer than a small limit: 40 short texts,
// then one of 300 characters, then 10 more.
QByteArray longLanguageFile()
{
    // The comment line comes first, so the 51 key lines follow it; a comment line is presumably
    // not sent as a text, since the tests count 51 texts.
    QByteArray bytes("; generated for the block tests\r\n");
    // Runs for numbers 0 to 50, which gives 51 keys, Key0 to Key50.
    for (int number = 0; number < 51; ++number) {
        // Number 40 is the 41st text because counting starts at 0; this is why the too-long
        // warning is expected for text 41 with 300 characters.
        const QByteArray text = number == 40 ? QByteArray(300, 'x') : "Text number " + QByteArray::number(number) + " of the sample";
        bytes += "Key" + QByteArray::number(number) + '=' + text + "\r\n";
    }
    return bytes;
}

QStringList linesOf(const QString& text)
{
    // Splits on CR LF only and drops the single empty element a final CR LF leaves, so
    // "a\r\nb\r\n" gives two lines, while text with LF breaks stays one element.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Each test slot gets its own folder, state and recorders from init() and destroys its wizard
// before cleanup() runs, so no wizard outlives the objects it was opened over.
class TestTranslateWizard : public QObject
{
    Q_OBJECT

private:
    // Its address is put into the global dmImg24Icons in initTestCase, so it has to live as long
    // as the test object does, across every test.
    TdmImg24Icons m_images;
    // Temporary folder that holds the settings file, the destination, the temporary file and any
    // files a test writes; it is created anew for each test.
    std::unique_ptr<ProgramFolder> m_folder;
    // Built over the folder's path and given the language DE, so every message the tests compare
    // with is looked up in German.
    std::unique_ptr<ProgramState> m_state;
    // Tests read and set content directly; copyFromElsewhere is used where the wizard must notice
    // a copy made by another program.
    std::unique_ptr<MemoryClipboard> m_clipboard;
    // Records every URL the wizard opens; the tests compare opened with the expected translator
    // address or check that nothing was opened.
    std::unique_ptr<RecordingShell> m_shell;
    // Holds each shown box in shown, with kind, text and default, and gives the answer that
    // setNextAnswer set to the next confirmation.
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    // Counts the calls of the wizard's runCompare that openWizard installs; init() sets it back to
    // 0 for each test.
    int m_compareRuns = 0;

    // bNew, openedJob and earlierJobs are set before show() and FormActivate(), because
    // FormActivate fills step 1 from them. runCompare is replaced by a counter, so finishing opens
    // no compare window unless a test replaces it again. The caller owns the returned wizard.
    std::unique_ptr<TfTranslate> openWizard(bool isNew = true, const TrcTrans& job = TrcTrans(),
                                            const QList<TrcTrans>& earlierJobs = {})
    {
        auto wizard = std::make_unique<TfTranslate>(*m_state);
        wizard->bNew = isNew;
        wizard->openedJob = job;
        wizard->earlierJobs = earlierJobs;
        wizard->runCompare = [this](const QString&, const QString&) { ++m_compareRuns; };
        wizard->show();
        wizard->FormActivate();
        return wizard;
    }

    // German.isl joined directly to the folder path; fillStep1 uses it as the destination and the
    // tests read it after each step.
    QString destination() const { return m_folder->path() + QStringLiteral("German.isl"); }

    // Fills every field that Next needs with values that make it enabled: the sample file as the
    // source, UTF-8, EN to DE, "=" as the separator and ";" as the start of lines that are not
    // translated. Leading lines and line breaks keep their defaults.
    void fillStep1(TfTranslate& wizard)
    {
        wizard.scbProgname->setEditText(QStringLiteral("Inno Setup"));
        wizard.sedtRelease->setText(QStringLiteral("6.4"));
        wizard.scbTrenner->setEditText(QStringLiteral("="));
        wizard.scbLang->setEditText(QStringLiteral("EN"));
        wizard.sedtPath->setText(kSourceFile);
        wizard.scbEncoding->setCurrentIndex(kUtf8);
        wizard.scbLangDest->setEditText(QStringLiteral("DE"));
        wizard.sedtPathDest->setText(destination());
        wizard.sedtNotTranslateBeginDest->setText(QStringLiteral(";"));
    }

    // Reopens the settings file each time, so it shows what the wizard has written to disk; a
    // caller that changes it must call save().
    IniFile settings() const { return IniFile(m_folder->settingsFile()); }

    QString inFolder(const QString& name) const { return m_folder->path() + name; }

    // Release 1.0 of "Demo", translated from EN to DE.
    TrcTrans earlierJob() const
    {
        // The paths point into the temporary folder, but the files exist only after
        // writeEarlierFiles; the offer tests rely on this to test missing files.
        TrcTrans job;
        job.sProgName = QStringLiteral("Demo");
        job.sProgVersion = QStringLiteral("1.0");
        job.sLangSrc = QStringLiteral("EN");
        job.sLangDest = QStringLiteral("DE");
        job.sLangFileSrc = inFolder(QStringLiteral("en-1.0.lng"));
        job.sLangFileDest = inFolder(QStringLiteral("de-1.0.lng"));
        job.sTrenner = QStringLiteral("=");
        job.iEncoding = kUtf8;
        return job;
    }

    // Release 2.0 of the same program, with its own files.
    TrcTrans newJob() const
    {
        // Starts from the earlier job, so the program name, languages, separator and encoding
        // match and only the release and the files differ, which is the case the reuse offer looks
        // for.
        TrcTrans job = earlierJob();
        job.sProgVersion = QStringLiteral("2.0");
        job.sLangFileSrc = inFolder(QStringLiteral("en-2.0.lng"));
        job.sLangFileDest = inFolder(QStringLiteral("de-2.0.lng"));
        return job;
    }

    void writeEarlierFiles() const
    {
        // Two keys in each file; the tests expect "Okay" and "Abbrechen" to be carried over from
        // the German file when the English texts are unchanged.
        m_folder->writeFile(QStringLiteral("en-1.0.lng"), "[Buttons]\r\nOK=OK\r\nCancel=Cancel\r\n");
        m_folder->writeFile(QStringLiteral("de-1.0.lng"), "[Buttons]\r\nOK=Okay\r\nCancel=Abbrechen\r\n");
    }

    // An opened job of a new release, with the earlier jobs of the job list.
    std::unique_ptr<TfTranslate> openReleaseWizard(const TrcTrans& job, const QList<TrcTrans>& jobs)
    {
        // An opened job starts with "Save Settings" cleared, so it is ticked here to have
        // finishing store the job and its release.
        auto wizard = openWizard(false, job, jobs);
        wizard->sckbSave->setChecked(true);
        return wizard;
    }

    // Looks the key up in the program's language file; tests build the expected box and label
    // texts from it instead of writing the German text out.
    QString message(const char* key) const
    {
        return GetLngMessage(QLatin1String(key), m_state->sLangFile);
    }

    // A small language file of our own, for behaviour that needs an existing source.
    QString ownSource() const
    {
        // Two texts, Welcome and Goodbye, under one section; the keyboard test pastes exactly two
        // translated lines for them.
        m_folder->writeFile(QStringLiteral("English.lng"), "[Setup]\r\nTitle=Welcome\r\nQuit=Goodbye\r\n");
        return m_folder->path() + QStringLiteral("English.lng");
    }

    std::unique_ptr<TfTranslate> openActiveWizard()
    {
        // Keyboard tests need a real focus, so this returns null when the window does not become
        // active, and every caller checks the pointer before going on.
        auto wizard = openWizard();
        QApplication::setActiveWindow(wizard.get());
        if (!QTest::qWaitForWindowActive(wizard.get()))
            return nullptr;
        return wizard;
    }

    // Types into the focused control, then moves on with Tab.
    static void typeAndTab(const QString& text)
    {
        // An empty text sends only the Tab, which moves past a button or combo without changing
        // it.
        if (!text.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // Offers one translator with this character limit.
    void setTranslatorLimit(int limit) const
    {
        // Writes one translator entry, Name1 and Limit1, in the TRANSLATORS section and saves it;
        // it has to run before the wizard opens so that the wizard reads it.
        IniFile stored = settings();
        stored.writeString(QStringLiteral("TRANSLATORS"), QStringLiteral("Name1"), QStringLiteral("Test Translator"));
        stored.writeInteger(QStringLiteral("TRANSLATORS"), QStringLiteral("Limit1"), limit);
        stored.save();
    }

    QString longSource() const
    {
        m_folder->writeFile(QStringLiteral("Long.lng"), longLanguageFile());
        return inFolder(QStringLiteral("Long.lng"));
    }

    // Step 1 over `source`, for a wizard left on step 2.
    std::unique_ptr<TfTranslate> extractFrom(const QString& source, const QString& separator = QStringLiteral("="),
                                             const QString& prefix = QStringLiteral(";"))
    {
        // Leaves the wizard after one Next and does not check the step; the callers do that. With
        // a limit below the text size, step 2 then holds only the first block on the clipboard.
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sedtPath->setText(source);
        wizard->scbTrenner->setEditText(separator);
        wizard->sedtNotTranslateBeginDest->setText(prefix);
        wizard->actNext->trigger();
        return wizard;
    }

    // Whether step 2 shows block `number` as the one on the clipboard.
    bool showsBlock(const TfTranslate& wizard, int number) const
    {
        // MsgBlockOf takes the block number as %1 and the count as %2. Only %1 is filled and the
        // text is cut before "%2", so the test does not need the count: with a message "Block %1
        // of %2", arg(3) gives "Block 3 of %2" and the label must contain "Block 3 of ".
        const QString shown = message("MsgBlockOf").arg(number);
        return wizard.slblBlock->text().contains(shown.left(shown.indexOf(QLatin1String("%2"))));
    }

    bool offersBlocks(const TfTranslate& wizard) const
    {
        // Blocks are offered while the take button is visible and its action enabled;
        // translateEveryBlock stops as soon as either is false.
        return wizard.sbbtnTakeBlock->isVisible() && wizard.actTakeBlock->isEnabled();
    }

    // Plays the translator for every block left: a copied translation is taken
    // by itself, or (every other block) with the take button. Returns the
    // number of blocks translated.
    int translateEveryBlock(TfTranslate& wizard, QStringList* shownTexts = nullptr)
    {
        // The cap of 10000 ends the loop if the wizard never stops offering blocks, so such a case
        // fails on the later checks instead of hanging.
        int blocks = 0;
        while (offersBlocks(wizard) && blocks < 10000) {
            if (shownTexts)
                shownTexts->append(wizard.slblBlock->text());
            // The wizard has put the current block on the clipboard, so its translation is built
            // from what is there before anything is copied.
            const QString block = m_clipboard->content;
            // Odd blocks are copied as if from another program and are expected to be taken
            // without a click. Even blocks are set silently and taken with the button, so both
            // ways run in every multi-block job.
            if (++blocks % 2 == 1) {
                m_clipboard->copyFromElsewhere(translated(block));
            } else {
                m_clipboard->content = translated(block);
                wizard.actTakeBlock->trigger();
            }
        }
        return blocks;
    }

    // Result of one translateWith run; blocksMergeAsOneBlockDoes compares two of these.
    struct Run
    {
        // Bytes of the destination after the merge.
        QByteArray destination;
        // Number of blocks translated; 0 when the wizard offered no blocks and the whole list went
        // over at once.
        int blocks = 0;
        QStringList shownTexts; // the block texts step 2 showed
    };

    // One whole job over `source` with a translator taking `limit` characters at once.
    void translateWith(int limit, const QString& source, const QString& separator, const QString& prefix, Run& run)
    {
        // The translator entry is written before extractFrom opens the wizard, and the shell's
        // record is cleared so that only this run's openings are counted.
        setTranslatorLimit(limit);
        m_shell->opened.clear();
        auto wizard = extractFrom(source, separator, prefix);
        QCOMPARE(wizard->iStep, 2);
        QVERIFY(wizard->slblNote2->isVisible()); // the whole file may still go over as a document
        // With blocks, the translator is opened once by its own action, every block is taken, and
        // Next to step 3 must not open it again. Without blocks, Next opens it once and the whole
        // clipboard is replaced by its translation.
        if (offersBlocks(*wizard)) {
            wizard->actOpenTranslator->trigger();
            QCOMPARE(m_shell->opened.size(), 1);
            m_shell->opened.clear();
            run.blocks = translateEveryBlock(*wizard, &run.shownTexts);
            // After the last block the label ends with MsgBlocksAllIn.
            QVERIFY(wizard->slblBlock->text().endsWith(message("MsgBlocksAllIn")));
            wizard->actNext->trigger(); // the translator is open already
            QVERIFY(m_shell->opened.isEmpty());
            QVERIFY(wizard->slblBlocks3->isVisible());
            QVERIFY(!wizard->slblNotes3->isVisible());
        } else {
            wizard->actNext->trigger();
            QCOMPARE(m_shell->opened.size(), 1);
            m_clipboard->content = translated(m_clipboard->content);
        }
        // Both paths reach step 3 before the merge; the final Next merges and closes the wizard.
        QCOMPARE(wizard->iStep, 3);
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        // value(0) gives an empty request when nothing was shown, so the failure text can be built
        // without going out of range.
        QVERIFY2(m_boxes->shown.isEmpty(), qPrintable(m_boxes->shown.value(0).text));
        // Kept so that a block run can be compared byte for byte with a whole-file run over the
        // same source.
        run.destination = readAll(destination());
    }

private Q_SLOTS:
    // Runs once before all tests: the global image module points at the member, and the
    // application title is set for the wizard's windows and messages.
    void initTestCase()
    {
        dmImg24Icons = &m_images;
        setApplicationTitle(QStringLiteral("Zovanta"));
    }

    // A new folder, state, clipboard, shell and message boxes for each test, so no file, clipboard
    // content or answer carries over from the test before.
    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_state = std::make_unique<ProgramState>(m_folder->path());
        m_state->setLanguage(QStringLiteral("DE"));
        m_clipboard = std::make_unique<MemoryClipboard>();
        m_shell = std::make_unique<RecordingShell>();
        m_boxes = std::make_unique<ScriptedMessageBoxes>();
        m_compareRuns = 0;
    }

    // Resets in the reverse order of creation; the state goes before the folder it was built over.
    void cleanup()
    {
        m_boxes.reset();
        m_shell.reset();
        m_clipboard.reset();
        m_state.reset();
        m_folder.reset();
    }

    // One whole job with the sample file: step 1 writes the marked destination and the texts, step
    // 2 opens the translator, step 3 merges and stores the job and the lists.
    void runsAllThreeSteps()
    {
        auto wizard = openWizard();
        fillStep1(*wizard);
        QVERIFY(wizard->actNext->isEnabled());

        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 2);
        // Step 1 replaces every text in the destination with a marker numbered from 0;
        // LanguageName holds the first text, so it reads #0#, while the LanguageID line is
        // expected with its value and no marker.
        const QString marked = QString::fromUtf8(readAll(destination()));
        QVERIFY(marked.contains(QLatin1String("LanguageName=#0#\r\n")));
        QVERIFY(marked.contains(QLatin1String("LanguageID=$0409\r\n")));
        const QString tempFile = m_folder->path() + QStringLiteral("Temp/the_zov_tmp.txt");
        QCOMPARE(wizard->sTempFile, tempFile);
        // The clipboard holds the extracted texts one per CR LF line; the first is the English
        // language name.
        const QStringList texts = linesOf(m_clipboard->content);
        QCOMPARE(texts.first(), QStringLiteral("English"));
        // The temporary file holds a fixed three-byte prefix followed by the clipboard text in
        // UTF-8.
        QCOMPARE(readAll(tempFile), QByteArray("\xEF\xBB\xBF") + m_clipboard->content.toUtf8());
        // The step-2 note names the temporary file on its last line, after a CR LF.
        QVERIFY(wizard->slblNote2->text().endsWith(QStringLiteral("\r\n") + tempFile));
        QVERIFY(m_boxes->shown.isEmpty());

        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);
        // Exactly one URL is opened: the interface language hl=de follows the program's language
        // DE, and sl and tl are the job's languages in lower case.
        QCOMPARE(m_shell->opened,
                 QList<QUrl>{QUrl(QStringLiteral(
                     "https://translate.google.com/?hl=de#view=home&op=translate&sl=en&tl=de"))});

        // Built by hand like translated(): each text between guillemets, joined with CR LF.
        QStringList translated;
        for (const QString& text : texts)
            translated.append(QStringLiteral("«") + text + QStringLiteral("»"));
        m_clipboard->content = translated.join(QStringLiteral("\r\n"));
        // The third Next merges the clipboard into the destination, closes the wizard and calls
        // runCompare once.
        wizard->actNext->trigger();

        QVERIFY(!wizard->isVisible());
        QVERIFY(m_boxes->shown.isEmpty());
        const QString result = QString::fromUtf8(readAll(destination()));
        QVERIFY(result.contains(QStringLiteral("LanguageName=«English»\r\n")));
        QVERIFY(!result.contains(QLatin1String("#0#")));
        QCOMPARE(m_compareRuns, 1);

        // finishedJob holds what step 1 held; sEmptyRows is kept as a string and sStart is the
        // prefix for untranslated lines.
        const TrcTrans& job = wizard->finishedJob;
        QCOMPARE(job.sProgName, QStringLiteral("Inno Setup"));
        QCOMPARE(job.sProgVersion, QStringLiteral("6.4"));
        QCOMPARE(job.sLangSrc, QStringLiteral("EN"));
        QCOMPARE(job.sLangDest, QStringLiteral("DE"));
        QCOMPARE(job.sLangFileSrc, kSourceFile);
        QCOMPARE(job.sLangFileDest, destination());
        QCOMPARE(job.sEmptyRows, QStringLiteral("0"));
        QCOMPARE(job.sTrenner, QStringLiteral("="));
        QCOMPARE(job.sStart, QStringLiteral(";"));
        QCOMPARE(job.iEncoding, kUtf8);

        // Lists are stored with numbered keys from 1; the separator "=" stored under key 1 reads
        // back as "1==".
        const IniFile stored = settings();
        QCOMPARE(stored.sectionValues(QStringLiteral("TRANSLANG")), QStringList({"1=EN", "2=DE"}));
        QCOMPARE(stored.sectionValues(QStringLiteral("TRANSPROGS")), QStringList({"1=Inno Setup"}));
        QCOMPARE(stored.sectionValues(QStringLiteral("TRANSTRENNER")), QStringList({"1=="}));
        QCOMPARE(stored.readString(QStringLiteral("TRANSLATE"), QStringLiteral("LastLangDest"), QString()),
                 QStringLiteral("DE"));
    }

    // Settings written before opening: last source language EN, last destination FR, last
    // separator ":", three stored languages and one program.
    void newJobStartsFromTheRememberedValues()
    {
        m_folder->writeFile(QStringLiteral("Data/the_zov.ini"),
                            "[TRANSLATE]\r\nLastLang=EN\r\nLastLangDest=FR\r\nLastTrenner=:\r\n"
                            "[TRANSLANG]\r\n1=FR\r\n2=DE\r\n3=en\r\n[TRANSTRENNER]\r\n1==\r\n2=:\r\n"
                            "[TRANSPROGS]\r\n1=Ventoy\r\n");
        auto wizard = openWizard();
        // The program list has a blank first item beside Ventoy, which is why there are two items
        // and the blank one is shown for a new job.
        QCOMPARE(wizard->scbProgname->currentText(), QStringLiteral(" "));
        QCOMPARE(wizard->scbProgname->count(), 2);
        QCOMPARE(wizard->scbTrenner->currentText(), QStringLiteral(":"));
        QCOMPARE(wizard->scbLang->itemText(0), QStringLiteral(" "));
        QCOMPARE(wizard->scbLang->itemText(1), QStringLiteral("DE"));
        QCOMPARE(wizard->scbLang->itemText(2), QStringLiteral("en"));
        // "en" is not "EN": only an exact match is preselected.
        QCOMPARE(wizard->scbLang->currentText(), QStringLiteral(" "));
        QCOMPARE(wizard->scbLangDest->currentText(), QStringLiteral("FR"));
        QCOMPARE(wizard->sedtPath->text(), QString());
        QCOMPARE(wizard->sspnedtEmptyRowsDest->value(), 0);
        // A new job starts with the first encoding, ASCII, and DestEncoding follows that index as
        // 0.
        QCOMPARE(wizard->scbEncoding->currentText(), QStringLiteral("ASCII"));
        QCOMPARE(wizard->DestEncoding, 0);
        QVERIFY(wizard->sckbSave->isChecked());
        QVERIFY(wizard->sckbDisplayResult->isChecked());
        // On a new, empty job Next is disabled; Prior is disabled on the first page.
        QVERIFY(!wizard->actNext->isEnabled());
        QVERIFY(!wizard->actPrior->isEnabled());
        QCOMPARE(wizard->spcTranslate->currentIndex(), 0);
    }

    // Each row spoils one field of an otherwise complete step 1; after each edit Next has to be
    // disabled.
    void nextNeedsEveryFieldAndTwoFiles_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("blank program") << "program" << "   ";
        QTest::newRow("blank release") << "release" << "";
        QTest::newRow("blank separator") << "separator" << " ";
        QTest::newRow("same path") << "destination" << kSourceFile;
        // The same file through a path with "../fixtures", so the check has to compare files and
        // not the path strings.
        QTest::newRow("same file, other spelling") << "destination"
                                                   << fixturePath(QStringLiteral("../fixtures/Sample.isl"));
        QTest::newRow("link to the source") << "destination" << "<link>";
    }

    void nextNeedsEveryFieldAndTwoFiles()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        auto wizard = openWizard();
        fillStep1(*wizard);
        QVERIFY(wizard->actNext->isEnabled());
        // The link is made at run time because its path lies in the temporary folder; a failed
        // QFile::link fails the row.
        if (value == QLatin1String("<link>")) {
            value = m_folder->path() + QStringLiteral("link.isl");
            QVERIFY(QFile::link(kSourceFile, value));
        }
        if (field == QLatin1String("program"))
            wizard->scbProgname->setEditText(value);
        else if (field == QLatin1String("release"))
            wizard->sedtRelease->setText(value);
        else if (field == QLatin1String("separator"))
            wizard->scbTrenner->setEditText(value);
        else
            wizard->sedtPathDest->setText(value);
        // No action is triggered: the enabled state of Next has to follow the field change itself.
        QVERIFY(!wizard->actNext->isEnabled());
    }

    void openedJobShowsTheGridRow()
    {
        // Eleven cells in the job list order: program, release, date, source and destination
        // language, source and destination file, leading lines, separator, start of untranslated
        // lines and encoding index.
        const QStringList row{"Ventoy", "1.0", "1.1.2026", "EN", "FR", kSourceFile, destination(), "3", ":", "#",
                              "2"};
        auto wizard = openWizard(false, jobFromRowCells(row));
        QCOMPARE(wizard->scbProgname->currentText(), QStringLiteral("Ventoy"));
        QCOMPARE(wizard->sedtRelease->text(), QStringLiteral("1.0"));
        QCOMPARE(wizard->scbLang->currentText(), QStringLiteral("EN"));
        QCOMPARE(wizard->scbLangDest->currentText(), QStringLiteral("FR"));
        QCOMPARE(wizard->sedtPath->text(), kSourceFile);
        QCOMPARE(wizard->sedtPathDest->text(), destination());
        QCOMPARE(wizard->sspnedtEmptyRowsDest->value(), 3);
        QCOMPARE(wizard->scbTrenner->currentText(), QStringLiteral(":"));
        QCOMPARE(wizard->sedtNotTranslateBeginDest->text(), QStringLiteral("#"));
        QCOMPARE(wizard->scbEncoding->currentIndex(), 2);
        QCOMPARE(wizard->DestEncoding, 2);
        // An opened job starts with "Save Settings" cleared.
        QVERIFY(!wizard->sckbSave->isChecked());
        QVERIFY(wizard->actNext->isEnabled());

        // Finishing without "Save Settings" leaves nothing to store.
        wizard->scbTrenner->setEditText(QStringLiteral("="));
        wizard->scbEncoding->setCurrentIndex(kUtf8);
        // Step 1, step 2, and then the merge with a one-line clipboard text.
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        m_clipboard->content = QStringLiteral("x");
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        QVERIFY(wizard->finishedJob.sProgName.isEmpty());
    }

    // Rows that cannot be an encoding index: text, a number after the last code page, a negative
    // number and an empty cell.
    void badEncodingCellOpensAsAscii_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::newRow("text") << "UTF8";
        QTest::newRow("out of range") << "35"; // after the last code page
        QTest::newRow("negative") << "-1";
        QTest::newRow("empty") << "";
    }

    void badEncodingCellOpensAsAscii()
    {
        QFETCH(QString, cell);
        // A row of kJobColumnCount empty cells with only the program name and the encoding cell
        // set.
        QStringList row(kJobColumnCount);
        row[kColProgName] = QStringLiteral("Prog");
        row[kColEncoding] = cell;
        auto wizard = openWizard(false, jobFromRowCells(row));
        // Every bad cell gives the first encoding in both scbEncoding and DestEncoding.
        QCOMPARE(wizard->scbEncoding->currentIndex(), 0);
        QCOMPARE(wizard->DestEncoding, 0);
    }

    // Going back and on again does each step's work again: step 3 opens the translator a second
    // time, and step 1 writes the deleted destination anew.
    void goingBackAndForthRepeatsTheStepWork()
    {
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        QCOMPARE(m_shell->opened.size(), 1);

        // Prior from step 3 leaves step 2 as it was; only the following Next opens the translator
        // again.
        wizard->actPrior->trigger();
        QCOMPARE(wizard->iStep, 2);
        wizard->actNext->trigger();
        QCOMPARE(m_shell->opened.size(), 2);

        wizard->actPrior->trigger();
        wizard->actPrior->trigger();
        QCOMPARE(wizard->iStep, 1);
        QFile::remove(destination());
        wizard->actNext->trigger();
        QVERIFY(QFile::exists(destination()));
        // The temporary file's path stands once at the end of the step-2 note.
        QCOMPARE(wizard->slblNote2->text().count(wizard->sTempFile), 1);
    }

    // The shell made with false records the URL and reports that it could not be opened; the
    // wizard still reaches step 3 and shows one error.
    void failedBrowserStartIsReportedAndTheWizardGoesOn()
    {
        RecordingShell failingShell(false);
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Error);
        // The expected text is built from the URL the failing shell recorded, with the texts still
        // on the clipboard.
        QCOMPARE(m_boxes->shown.first().text,
                 openFailedText(failingShell.opened.value(0), AddressOnClipboard::TextsKept, m_state->sLangFile));
    }

    // With both boxes cleared the merge still writes the destination, but no job is kept and no
    // compare window is started.
    void bothChecksClearedStillWritesTheDestination()
    {
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sckbSave->setChecked(false);
        wizard->sckbDisplayResult->setChecked(false);
        wizard->actNext->trigger();
        // One marker for each line the step put on the clipboard; the translation below has the
        // same number of lines.
        const int markers = linesOf(m_clipboard->content).size();
        wizard->actNext->trigger();
        // LF line breaks, so the merge has to accept them as well as CR LF.
        m_clipboard->content = QStringList(markers, QStringLiteral("t")).join(QStringLiteral("\n"));
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        QVERIFY(QString::fromUtf8(readAll(destination())).contains(QLatin1String("LanguageName=t\r\n")));
        QVERIFY(wizard->finishedJob.sProgName.isEmpty());
        QCOMPARE(m_compareRuns, 0);
    }

    // A page title copied with the texts gives one line more than there are markers.
    void countMismatchIsReported()
    {
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->actNext->trigger();
        const int markers = linesOf(m_clipboard->content).size();
        wizard->actNext->trigger();
        // A page title copied along: one line more than there are markers.
        m_clipboard->content = QStringLiteral("Title\r\n") + m_clipboard->content;
        wizard->actNext->trigger();
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Information);
        // The information box names both counts, here markers + 1 and markers; the wizard closes
        // after it.
        QVERIFY(m_boxes->shown.first().text.contains(QString::number(markers + 1)));
        QVERIFY(m_boxes->shown.first().text.contains(QString::number(markers)));
        QVERIFY(!wizard->isVisible());
    }

    // A folder at the destination path makes the merge fail on reading: the wizard stays on step 3
    // with one error and stores nothing.
    void unreadableDestinationKeepsTheWizardOnStep3()
    {
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        QFile::remove(destination());
        QDir().mkpath(destination()); // a folder cannot be read as the destination
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);
        QVERIFY(wizard->isVisible());
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Error);
        QVERIFY(wizard->finishedJob.sProgName.isEmpty());
        QCOMPARE(m_compareRuns, 0);
    }

    // A step 1 that fails keeps the wizard on step 1 with one clear message,
    // and the former destination (perhaps corrected by hand) stays as it was.
    void failedStep1StaysOnStep1_data()
    {
        // Placeholders in the rows are replaced in the test: <folder> by the temporary folder,
        // <dest> by the destination and <source> by the sample file.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("named"); // the path the message names
        QTest::newRow("missing source") << "<folder>moved.isl" << "<dest>" << "<folder>moved.isl";
        QTest::newRow("source is a folder") << "<folder>Temp" << "<dest>" << "<folder>Temp";
#ifdef Q_OS_UNIX
        // /dev/zero never ends, so reading it as a source must fail.
        QTest::newRow("endless device") << "/dev/zero" << "<dest>" << "/dev/zero";
        QTest::newRow("pipe") << "<folder>pipe" << "<dest>" << "<folder>pipe";
#endif
        QTest::newRow("destination folder missing") << "<source>" << "<folder>gone/German.isl"
                                                    << "<folder>gone/German.isl";
    }

    void failedStep1StaysOnStep1()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, named);
        // The path is taken by value, so replace() changes the copy and the row's own value stays
        // as it was.
        const auto resolve = [this](QString path) {
            return path.replace(QLatin1String("<folder>"), m_folder->path())
                .replace(QLatin1String("<dest>"), this->destination())
                .replace(QLatin1String("<source>"), kSourceFile);
        };
#ifdef Q_OS_UNIX
        // The pipe is made in every row on Unix; only the pipe row uses it as the source.
        QCOMPARE(::mkfifo(QFile::encodeName(m_folder->path() + QStringLiteral("pipe")).constData(), 0600), 0);
#endif
        // A destination the user corrected by hand: the failing step must leave it byte for byte,
        // and must not touch the clipboard either.
        const QByteArray corrected("LanguageName=Deutsch (corrected by hand)\r\n");
        QFile::remove(this->destination());
        m_folder->writeFile(QStringLiteral("German.isl"), corrected);
        m_clipboard->content = QStringLiteral("earlier job");
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sedtPath->setText(resolve(source));
        wizard->sedtPathDest->setText(resolve(destination));
        // Next's own check keeps most of these out; the step refuses them as
        // well, for a source that goes away or changes after that check.
        wizard->actNextExecute();

        QCOMPARE(wizard->iStep, 1);
        QCOMPARE(wizard->spcTranslate->currentIndex(), 0);
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Error);
        // The message names the path with native separators.
        QVERIFY2(m_boxes->shown.first().text.contains(QDir::toNativeSeparators(resolve(named))),
                 qPrintable(m_boxes->shown.first().text));
        QCOMPARE(readAll(this->destination()), corrected);
        QCOMPARE(m_clipboard->content, QStringLiteral("earlier job"));
    }

    // A missing source gets MsgErrorSourceMissing with its native path as the only argument.
    void missingSourceHasItsOwnMessage()
    {
        auto wizard = openWizard();
        fillStep1(*wizard);
        const QString moved = m_folder->path() + QStringLiteral("moved.isl");
        wizard->sedtPath->setText(moved);
        wizard->actNextExecute();
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().text,
                 messageText(QStringLiteral("MsgErrorSourceMissing"), m_state->sLangFile)
                     .arg(QDir::toNativeSeparators(moved)));
    }

    // Lines that are not valid in the chosen encoding would lose their bytes,
    // in keys and comments too: the user is asked first and may go back.
    void invalidLinesInTheEncodingAreConfirmed_data()
    {
        // No takes the user back to step 1 to pick another encoding; Yes goes on to step 2.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stepAfter");
        QTest::newRow("No: back to pick another encoding") << int(kIdNo) << 1;
        QTest::newRow("Yes: go on anyway") << int(kIdYes) << 2;
    }

    void invalidLinesInTheEncodingAreConfirmed()
    {
        QFETCH(int, answer);
        QFETCH(int, stepAfter);
        // Windows-1252 bytes in lines 1, 2 and 4, taken as UTF8.
        m_folder->writeFile(QStringLiteral("cp1252.lng"), "[Fran\xE7" "ais]\r\nOui=Fran\xE7" "ais\r\nOk=OK\r\n; \x80\r\n");
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sedtPath->setText(m_folder->path() + QStringLiteral("cp1252.lng"));
        // The answer has to be set before Next so that the confirmation receives it.
        m_boxes->setNextAnswer(answer);
        wizard->actNext->trigger();
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Confirmation);
        QCOMPARE(m_boxes->shown.first().text,
                 messageText(QStringLiteral("MsgAskEncodingLoss"), m_state->sLangFile).arg(3).arg(QStringLiteral("UTF8")).arg(1));
        QCOMPARE(wizard->iStep, stepAfter);
        // The destination exists only when the user went on; after No nothing is written.
        QCOMPARE(QFile::exists(destination()), stepAfter == 2);
    }

    // Nothing merged is no success: the wizard stays on step 3 with a message,
    // stores no job and opens no compare window.
    void nothingMergedStaysOnStep3_data()
    {
        // Three ways of merging nothing: an empty clipboard, one with only blanks and a line
        // break, and a translation for a destination that has no markers.
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("markersRemoved");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty clipboard") << "" << false << "MsgMergeEmptyClipboard";
        QTest::newRow("only blanks") << " \r\n" << false << "MsgMergeEmptyClipboard";
        QTest::newRow("no marker replaced") << "Übersetzung" << true << "MsgMergeNoMarker";
    }

    void nothingMergedStaysOnStep3()
    {
        QFETCH(QString, clipboard);
        QFETCH(bool, markersRemoved);
        QFETCH(QString, key);
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        // The marked destination is replaced by a file without markers, so the translation has
        // nothing to replace.
        if (markersRemoved)
            m_folder->writeFile(QStringLiteral("German.isl"), "LanguageName=Deutsch\r\n");
        // Read after that replacement, so the merge has to leave these very bytes.
        const QByteArray before = readAll(destination());
        m_clipboard->content = clipboard;
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);
        QVERIFY(wizard->isVisible());
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Error);
        QCOMPARE(m_boxes->shown.first().text, messageText(key, m_state->sLangFile));
        QVERIFY(wizard->finishedJob.sProgName.isEmpty());
        QCOMPARE(m_compareRuns, 0);
        QCOMPARE(readAll(destination()), before);
    }

    // A clipboard that still holds what the program put there (the whole
    // list or a block of it) is no translation: it is refused and the wizard
    // stays on step 3 with the destination as it was.
    void untranslatedClipboardIsRefused_data()
    {
        // Each row returns the untranslated texts in another form; every form must be recognised
        // and refused.
        QTest::addColumn<QString>("copy"); // how the texts came back
        QTest::newRow("as handed over") << "as handed over";
        QTest::newRow("LF line breaks") << "LF";
        QTest::newRow("without the last break") << "no last break";
        QTest::newRow("a block of them") << "block";
    }

    void untranslatedClipboardIsRefused()
    {
        QFETCH(QString, copy);
        // With a limit of 200 the long file is split into blocks, and step 2 puts only the first
        // one on the clipboard.
        setTranslatorLimit(200);
        auto wizard = extractFrom(longSource());
        const QString block = m_clipboard->content; // the first block, offered on step 2
        // Next without taking a block puts the whole list on the clipboard.
        wizard->actNext->trigger(); // the whole list goes to the translator as a document
        QCOMPARE(wizard->iStep, 3);
        const QString whole = m_clipboard->content;
        // LF instead of CR LF, the list without its last CR LF, or only the first block; the row
        // "as handed over" keeps the list unchanged.
        if (copy == QLatin1String("LF"))
            m_clipboard->content = QString(whole).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        else if (copy == QLatin1String("no last break"))
            m_clipboard->content = whole.chopped(2);
        else if (copy == QLatin1String("block"))
            m_clipboard->content = block;
        // Kept to check that the refused merge leaves the marked destination as it was.
        const QByteArray marked = readAll(destination());
        wizard->actNext->trigger();

        QCOMPARE(wizard->iStep, 3);
        QVERIFY(wizard->isVisible());
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Error);
        QCOMPARE(m_boxes->shown.first().text, message("MsgClipboardNotTranslated"));
        QCOMPARE(readAll(destination()), marked);
        QVERIFY(wizard->finishedJob.sProgName.isEmpty());

        // Once the translation is copied, it is merged.
        m_clipboard->content = translated(whole);
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
    }

    // The first block is copied back with LF breaks and one more LF; this copy is not taken by
    // itself and stays on block 1.
    void blockStillOnTheClipboardIsNotTaken()
    {
        setTranslatorLimit(200);
        auto wizard = extractFrom(longSource());
        const QString block = m_clipboard->content;
        m_clipboard->copyFromElsewhere(QString(block).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n');
        QVERIFY(showsBlock(*wizard, 1));
        // Taking it by hand is refused too, with the same message as for the whole list.
        wizard->actTakeBlock->trigger();
        QVERIFY(showsBlock(*wizard, 1));
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Error);
        QCOMPARE(m_boxes->shown.first().text, message("MsgClipboardNotTranslated"));
    }

    // Marker-like text of the file's own (#1# in a comment and a key) does
    // not count: the translated lines are compared with the extracted texts.
    void ownMarkerLikeTextRaisesNoWarning()
    {
        // The comment and the key hold marker-like text; only the texts "Copy #1# of %2" and "y"
        // are extracted, so two lines are pasted.
        m_folder->writeFile(QStringLiteral("own.lng"), "; uses #1# and #2#\r\nItem#3#=Copy #1# of %2\r\nb=y\r\n");
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sedtPath->setText(m_folder->path() + QStringLiteral("own.lng"));
        wizard->sckbDisplayResult->setChecked(false);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        m_clipboard->content = QStringLiteral("Kopie #1# von %2\r\nja\r\n");
        wizard->actNext->trigger();
        QVERIFY(m_boxes->shown.isEmpty());
        QVERIFY(!wizard->isVisible());
        // The comment and the key keep their marker-like text; only the two values are replaced.
        QCOMPARE(readAll(destination()),
                 QByteArray("\xEF\xBB\xBF; uses #1# and #2#\r\nItem#3#=Kopie #1# von %2\r\nb=ja\r\n"));
    }

    // The wizard cannot read the settings file (a folder in its place): it
    // says so and does not wipe it on closing.
    void unreadableSettingsFileIsNotWrittenOver()
    {
        // The settings file is replaced by a folder of the same name.
        QFile::remove(m_folder->settingsFile());
        QVERIFY(QDir().mkpath(m_folder->settingsFile()));
        auto wizard = openWizard();
        // One box when the wizard opens and a second one when Cancel tries to store the settings;
        // both name the file.
        QCOMPARE(m_boxes->shown.size(), 1);
        wizard->actCancel->trigger();
        QCOMPARE(m_boxes->shown.size(), 2);
        for (const MessageBoxRequest& box : m_boxes->shown)
            QVERIFY2(box.text.contains(QDir::toNativeSeparators(m_folder->settingsFile())), qPrintable(box.text));
        QVERIFY(m_boxes->shown.last().text.endsWith(
            messageText(QStringLiteral("MsgReasonNotRead"), m_state->sLangFile)));
        // The folder is still there, so closing did not write over it.
        QVERIFY(QFileInfo(m_folder->settingsFile()).isDir());
    }

    void browseDialogListsFilesWithoutExtension()
    {
        auto wizard = openWizard();
        // The open dialog's filter list starts with "All Files (*)", so files without an extension
        // are listed.
        QVERIFY(wizard->sOpenDialog1->filter().startsWith(QStringLiteral("All Files (*);;")));
    }

    void realInnoSetupFileGivesItselfBackUnchanged()
    {
        // Needs the corpus of real files and is skipped without it.
        SKIP_WITHOUT_CORPUS();
        const QString source = corpusFile(QStringLiteral("inno-setup/Default.isl"));
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sedtPath->setText(source);
        wizard->sckbDisplayResult->setChecked(false);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        // Every text comes back between guillemets, which the file itself never uses.
        QVERIFY(!QString::fromUtf8(readAll(source)).contains(u'«'));
        // Every extracted text is wrapped in guillemets, which the check above shows the source
        // never contains.
        m_clipboard->content = translated(m_clipboard->content);
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        QVERIFY(m_boxes->shown.isEmpty());
        // Without them the destination is the source again, byte for byte.
        QByteArray merged = readAll(destination());
        QVERIFY(merged.contains("«"));
        // replace() works on merged itself; the stripped result must equal the fixed three-byte
        // prefix followed by the source.
        QCOMPARE(merged.replace("«", "").replace("»", ""), QByteArray("\xEF\xBB\xBF") + readAll(source));
    }

    void separatorWithBlanksIsRememberedTrimmed()
    {
        // With the separator " = " the line "Caption = Open" gives the single text "Open".
        m_folder->writeFile(QStringLiteral("blanks.lng"), "Caption = Open\r\n");
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sedtPath->setText(m_folder->path() + QStringLiteral("blanks.lng"));
        wizard->scbTrenner->setEditText(QStringLiteral(" = "));
        wizard->sckbDisplayResult->setChecked(false);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        // One line for the one text.
        m_clipboard->content = QStringLiteral("Öffnen");
        wizard->actNext->trigger();
        // The finished job keeps the separator as typed, with its blanks.
        QCOMPARE(wizard->finishedJob.sTrenner, QStringLiteral(" = "));
        // Written as typed; the settings file drops the blanks again when it is read.
        QVERIFY(m_folder->readFile(QStringLiteral("Data/the_zov.ini")).contains("LastTrenner= = \r\n"));
        QCOMPARE(settings().sectionValues(QStringLiteral("TRANSTRENNER")), QStringList({"1=="}));
    }

    // The real compare window is run through runCompare, which also records the two paths it is
    // given.
    void finishShowsSourceBesideTheDestination()
    {
        auto wizard = openWizard();
        QString shownSource;
        QString shownDestination;
        // Replaces the counting runCompare that openWizard set, so this test opens the real
        // compare window as a modal dialog.
        wizard->runCompare = [&](const QString& source, const QString& destinationFile) {
            shownSource = source;
            shownDestination = destinationFile;
            runCompareWindow(*m_state, source, destinationFile, wizard.get());
        };
        fillStep1(*wizard);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        m_clipboard->content = translated(m_clipboard->content);
        int sourceLines = 0;
        int destinationLines = 0;
        // The zero timer fires inside the compare window's modal loop; it reads the two editors'
        // line counts and closes the window, so that the final Next can return.
        QTimer::singleShot(0, this, [&] {
            auto* compare = qobject_cast<TfCompare*>(QApplication::activeModalWidget());
            QVERIFY(compare);
            compare->FormActivate();
            sourceLines = compare->snedtSrc->lines();
            destinationLines = compare->snedtDest->lines();
            compare->close();
        });
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        QCOMPARE(shownSource, kSourceFile);
        QCOMPARE(shownDestination, destination());
        // The lines and the empty line after the final line break.
        QCOMPARE(sourceLines, kSourceLines + 1);
        QCOMPARE(destinationLines, kSourceLines + 1);
    }

    // A leading-lines value equal to the file's line count is reset to 0 by step 1, and the first
    // text is still marked.
    void leadingLinesBeyondTheFileAreReset()
    {
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sspnedtEmptyRowsDest->setValue(kSourceLines);
        wizard->actNext->trigger();
        QCOMPARE(wizard->sspnedtEmptyRowsDest->value(), 0);
        QVERIFY(QString::fromUtf8(readAll(destination())).contains(QLatin1String("LanguageName=#0#")));
    }

    // Eleven stored programs P1 to P11 under keys 1 to 11.
    void tenAndMoreEntriesComeBackInTextOrder()
    {
        QByteArray programs("[TRANSPROGS]\r\n");
        for (int number = 1; number <= 11; ++number)
            programs += QByteArray::number(number) + "=P" + QByteArray::number(number) + "\r\n";
        m_folder->writeFile(QStringLiteral("Data/the_zov.ini"), programs);
        auto wizard = openWizard();
        QStringList items;
        for (int index = 0; index < wizard->scbProgname->count(); ++index)
            items.append(wizard->scbProgname->itemText(index));
        // The list is sorted as text, so P10 and P11 come before P2, after the blank first item.
        QCOMPARE(items, QStringList({" ", "P1", "P10", "P11", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
    }

    void browseButtonsFillThePaths()
    {
        // Records the start path and mode of each dialog run and always returns the same chosen
        // path.
        struct ChosenFile : FileDialogRunner
        {
            QString run(const FileDialogSpec& dialog, QWidget*, const QString& startPath) override
            {
                starts.append(startPath);
                modes.append(dialog.mode());
                return QStringLiteral("/data/chosen.lng");
            }
            QStringList starts;
            QList<FileDialogSpec::Mode> modes;
        } chooser;
        // The runner is a local object, so it is reset to null right after the two triggers,
        // before any comparison could return early and leave the global pointer to a destroyed
        // object.
        setFileDialogRunner(&chooser);
        auto wizard = openWizard();
        wizard->sedtPath->setText(QStringLiteral("/data/old.lng"));
        wizard->actPath->trigger();
        wizard->actPathDest->trigger();
        setFileDialogRunner(nullptr);
        // The source dialog starts from the typed source, the destination dialog from the empty
        // destination of a new job.
        QCOMPARE(chooser.starts, QStringList({"/data/old.lng", ""}));
        QCOMPARE(chooser.modes, QList<FileDialogSpec::Mode>({FileDialogSpec::Mode::OpenFile,
                                                            FileDialogSpec::Mode::SaveFile}));
        // The chosen path is shown with native separators in both fields.
        QCOMPARE(wizard->sedtPath->text(), QDir::toNativeSeparators(QStringLiteral("/data/chosen.lng")));
        QCOMPARE(wizard->sedtPathDest->text(), QDir::toNativeSeparators(QStringLiteral("/data/chosen.lng")));
    }

    // Choosing a source proposes the encoding its bytes show; other bytes keep the choice.
    void choosingASourceSuggestsItsEncoding()
    {
        // The length 6 is given because the literal holds zero bytes, which the plain const char*
        // constructor would stop at.
        m_folder->writeFile(QStringLiteral("utf16.lng"), QByteArray("\xFF\xFEO\0K\0", 6));
        m_folder->writeFile(QStringLiteral("utf8.lng"), "OK=Gr\xC3\xBC\xC3\x9F" "e\r\n");
        m_folder->writeFile(QStringLiteral("cp1251.lng"), "OK=\xCF\xF0\xE8\r\n");
        auto wizard = openWizard();
        // The index named windows-1251, used both as the combo index and as the expected
        // DestEncoding.
        const int cp1251 = int(*encodingNamed(u"windows-1251"));
        wizard->scbEncoding->setCurrentIndex(cp1251);
        // Gives the path for each following open dialog in the order set.
        ScriptedFileDialogs dialogs;
        dialogs.setNextAnswer(inFolder(QStringLiteral("cp1251.lng")));
        wizard->actPath->trigger();
        // The single high bytes of this file suggest no other encoding, so the windows-1251 chosen
        // before stays.
        QCOMPARE(wizard->scbEncoding->currentText(), QStringLiteral("windows-1251"));
        QCOMPARE(wizard->DestEncoding, cp1251);
        dialogs.setNextAnswer(inFolder(QStringLiteral("utf16.lng")));
        wizard->actPath->trigger();
        // The file starting with the bytes FF FE is shown as "Unicode".
        QCOMPARE(wizard->scbEncoding->currentText(), QStringLiteral("Unicode"));
        dialogs.setNextAnswer(inFolder(QStringLiteral("utf8.lng")));
        wizard->actPath->trigger();
        QCOMPARE(wizard->scbEncoding->currentText(), QStringLiteral("UTF8"));
        QCOMPARE(wizard->DestEncoding, int(LineEncoding::Utf8));
    }

    // Next is the only default button of the window.
    void nextIsTheDefaultButton()
    {
        auto wizard = openActiveWizard();
        QVERIFY(wizard);
        QVERIFY(wizard->sbbtnNext->isDefault());
        QVERIFY(!wizard->sbbtnBack->isDefault());
        QVERIFY(!wizard->sbbtnCancel->isDefault());
        // Enter does nothing while Next is disabled, and moves on once it is enabled.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(wizard->iStep, 1);
        QVERIFY(wizard->isVisible());
        fillStep1(*wizard);
        // fillStep1 sets the sample file; here the small own file takes its place before Return is
        // pressed.
        wizard->sedtPath->setText(ownSource());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(wizard->iStep, 2);
    }

    // Opens a saved job whose program name is selected on activation; Return has to move on to
    // step 2 and keep that name.
    void enterOnAnOpenedJobKeepsItsName()
    {
        TrcTrans job = earlierJob();
        job.sLangFileSrc = ownSource();
        auto wizard = openWizard(false, job);
        QApplication::setActiveWindow(wizard.get());
        QVERIFY(QTest::qWaitForWindowActive(wizard.get()));
        QCOMPARE(wizard->scbProgname->lineEdit()->selectedText(), QStringLiteral("Demo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(wizard->scbProgname->currentText(), QStringLiteral("Demo"));
        QCOMPARE(wizard->iStep, 2);
    }

    // A new job starts with the focus on the program name and its blank selected, so the first key
    // typed replaces the blank.
    void firstFieldIsSelectedSoTypingReplacesIt()
    {
        auto wizard = openActiveWizard();
        QVERIFY(wizard);
        QCOMPARE(QApplication::focusWidget(), wizard->scbProgname);
        QCOMPARE(wizard->scbProgname->lineEdit()->selectedText(), QStringLiteral(" "));
        QTest::keyClicks(wizard->scbProgname, QStringLiteral("InnoSetup"));
        QCOMPARE(wizard->scbProgname->currentText(), QStringLiteral("InnoSetup"));
    }

    // Carries a job through by keyboard alone: each field is typed into and left with Tab in tab
    // order, and Return moves through the steps.
    void keyboardAloneCarriesAWholeJob()
    {
        const QString source = ownSource();
        auto wizard = openActiveWizard();
        QVERIFY(wizard);
        // Program, release, separator and source language, in that tab order.
        typeAndTab(QStringLiteral("Keyboard Job"));
        typeAndTab(QStringLiteral("1.0"));
        typeAndTab(QStringLiteral("="));
        typeAndTab(QStringLiteral("EN"));
        // After the source path, Tab reaches its browse button.
        typeAndTab(source);
        QCOMPARE(QApplication::focusWidget(), wizard->sbbtnPath);
        typeAndTab(QString());
        QCOMPARE(QApplication::focusWidget(), wizard->scbEncoding);
        // Leaves the encoding as it is; the next field is the destination language.
        typeAndTab(QString());
        typeAndTab(QStringLiteral("DE"));
        // The destination path, then its browse button, leading lines, the prefix for untranslated
        // lines and the line breaks.
        typeAndTab(destination());
        typeAndTab(QString()); // the browse button
        typeAndTab(QString()); // leading lines
        QCOMPARE(QApplication::focusWidget(), wizard->sedtNotTranslateBeginDest);
        typeAndTab(QString());
        QCOMPARE(QApplication::focusWidget(), wizard->scbLineBreaks);
        typeAndTab(QString());
        // From the last field Tab reaches Next before Back and Cancel.
        QCOMPARE(QApplication::focusWidget(), wizard->sbbtnNext);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(wizard->iStep, 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(wizard->iStep, 3);
        QCOMPARE(m_shell->opened.size(), 1);
        // Two lines for the two texts of the own source.
        m_clipboard->content = QStringLiteral("Willkommen\r\nAuf Wiedersehen\r\n");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!wizard->isVisible());
        QCOMPARE(wizard->finishedJob.sProgName, QStringLiteral("Keyboard Job"));
        QCOMPARE(wizard->finishedJob.sLangFileSrc, source);
        // Finishing by keyboard stores the job and the program list as the buttons do.
        QCOMPARE(settings().sectionValues(QStringLiteral("TRANSPROGS")), QStringList({"1=Keyboard Job"}));
        QVERIFY(readAll(destination()).contains("Title=Willkommen"));
    }

    // The hint beside Next names the first reason Next is disabled, in German because of the
    // program language; it is empty when all is filled.
    void nextSaysWhyItIsDisabled_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("hint");
        QTest::newRow("all filled") << "" << "" << "";
        QTest::newRow("blank program") << "program" << " " << "Bitte ausfüllen: Quelle / Programm-Name";
        QTest::newRow("blank destination language")
            << "destination language" << "" << "Bitte ausfüllen: Ziel / Sprache";
        QTest::newRow("same file") << "destination" << "<source>" << "Das Ziel ist dieselbe Datei wie die Quelle.";
        QTest::newRow("source not found") << "source" << "/no/such/file.lng" << "Die Quelldatei wurde nicht gefunden.";
        // A folder as the source gets the same hint as a missing file.
        QTest::newRow("source is a folder") << "source" << "<folder>" << "Die Quelldatei wurde nicht gefunden.";
    }

    void nextSaysWhyItIsDisabled()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, hint);
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sedtPath->setText(ownSource());
        // <source> becomes the own source already typed and <folder> the temporary folder.
        if (value == QLatin1String("<source>"))
            value = wizard->sedtPath->text();
        if (value == QLatin1String("<folder>"))
            value = m_folder->path();
        if (field == QLatin1String("program"))
            wizard->scbProgname->setEditText(value);
        else if (field == QLatin1String("destination language"))
            wizard->scbLangDest->setEditText(value);
        else if (field == QLatin1String("destination"))
            wizard->sedtPathDest->setText(value);
        else if (field == QLatin1String("source"))
            wizard->sedtPath->setText(value);
        QCOMPARE(wizard->slblNextHint->text(), hint);
        // Next is enabled exactly when the hint is empty.
        QCOMPARE(wizard->actNext->isEnabled(), hint.isEmpty());
    }

    // The dialog has no maximize button and a fixed size; the text fields are left-aligned and the
    // leading-lines spin box right-aligned.
    void fixedSizeDialogWithTextFieldsAlignedAsTheyRead()
    {
        auto wizard = openWizard();
        QVERIFY(!wizard->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(wizard->minimumSize(), wizard->maximumSize());
        for (const QLineEdit* text : {wizard->sedtRelease, wizard->sedtNotTranslateBeginDest, wizard->sedtPath})
            QVERIFY2(text->alignment().testFlag(Qt::AlignLeft), qPrintable(text->objectName()));
        QVERIFY(wizard->sspnedtEmptyRowsDest->alignment().testFlag(Qt::AlignRight));
    }

    // Esc on an unchanged job closes the wizard without asking, and closing still writes the
    // TRANSLATE section.
    void escapeCancels()
    {
        auto wizard = openWizard();
        QVERIFY(QTest::qWaitForWindowActive(wizard.get()));
        QTest::keyClick(wizard.get(), Qt::Key_Escape);
        QVERIFY(!wizard->isVisible());
        QVERIFY(settings().sectionExists(QStringLiteral("TRANSLATE")));
    }

    // Esc on an open list closes the list and leaves everything typed in place.
    void escapeOnAnOpenListClosesTheListOnly_data()
    {
        // One row for each combo box that opens a list.
        QTest::addColumn<QString>("list");
        for (const char* list : {"scbProgname", "scbTrenner", "scbLang", "scbEncoding", "scbLangDest", "scbLineBreaks"})
            QTest::newRow(list) << QString::fromLatin1(list);
    }

    void escapeOnAnOpenListClosesTheListOnly()
    {
        QFETCH(QString, list);
        auto wizard = openActiveWizard();
        QVERIFY(wizard);
        fillStep1(*wizard);
        auto* box = wizard->findChild<QComboBox*>(list);
        box->setFocus();
        box->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        // As the window system delivers it, to the list's own window.
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        // The list closes asynchronously, so this waits for it.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(wizard->isVisible());
        QVERIFY(m_boxes->shown.isEmpty());
        // The wizard stays open with no question asked, and the destination typed before is still
        // there.
        QCOMPARE(wizard->sedtPathDest->text(), destination());
    }

    // Every way of closing asks before it discards what the user did, with No as the default.
    void closingAChangedJobAsksFirst_data()
    {
        QTest::addColumn<QString>("way");     // "cancel", "escape" or "close box"
        QTest::addColumn<QString>("done");    // "nothing", "fields", "line breaks" or "step 2"
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // Unchanged fields close without asking; changed fields, line breaks or a reached step 2
        // ask, and only Yes closes.
        QTest::newRow("Cancel, nothing changed") << "cancel" << "nothing" << int(kIdNo) << false << true;
        QTest::newRow("Cancel, fields changed, No") << "cancel" << "fields" << int(kIdNo) << true << false;
        QTest::newRow("Cancel, fields changed, Yes") << "cancel" << "fields" << int(kIdYes) << true << true;
        QTest::newRow("Esc, fields changed, No") << "escape" << "fields" << int(kIdNo) << true << false;
        QTest::newRow("Esc, fields changed, Yes") << "escape" << "fields" << int(kIdYes) << true << true;
        QTest::newRow("close box, fields changed, No") << "close box" << "fields" << int(kIdNo) << true << false;
        QTest::newRow("close box, nothing changed") << "close box" << "nothing" << int(kIdNo) << false << true;
        QTest::newRow("Cancel, line breaks changed, No") << "cancel" << "line breaks" << int(kIdNo) << true << false;
        QTest::newRow("Cancel on step 2, No") << "cancel" << "step 2" << int(kIdNo) << true << false;
    }

    void closingAChangedJobAsksFirst()
    {
        QFETCH(QString, way);
        QFETCH(QString, done);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        auto wizard = openActiveWizard();
        QVERIFY(wizard);
        // "step 2" fills step 1 as well and then moves on, so the question is asked from step 2.
        if (done == QLatin1String("fields") || done == QLatin1String("step 2"))
            fillStep1(*wizard);
        if (done == QLatin1String("line breaks"))
            wizard->scbLineBreaks->setCurrentIndex(1);
        if (done == QLatin1String("step 2"))
            wizard->actNext->trigger();
        // Kept to check that an unclosed wizard is still on the same step.
        const int step = wizard->iStep;
        m_boxes->setNextAnswer(answer);
        // The Cancel button, Esc to the focused widget, or close() for the close box.
        if (way == QLatin1String("cancel"))
            wizard->sbbtnCancel->click();
        else if (way == QLatin1String("escape"))
            QTest::keyClick(wizard->focusWidget(), Qt::Key_Escape);
        else
            wizard->close();

        QCOMPARE(m_boxes->shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(m_boxes->shown.first().kind, MessageKind::Confirmation);
            // The confirmation has No as its default.
            QVERIFY(m_boxes->shown.first().defaultNo);
            QCOMPARE(m_boxes->shown.first().text, message("MsgAskDiscardJob"));
        }
        QCOMPARE(wizard->isVisible(), !closed);
        QVERIFY(wizard->finishedJob.sProgName.isEmpty());
        // When the wizard stays open, the step and what was changed are kept.
        if (!closed) {
            QCOMPARE(wizard->iStep, step);
            if (done == QLatin1String("line breaks"))
                QCOMPARE(wizard->scbLineBreaks->currentIndex(), 1);
            else
                QCOMPARE(wizard->scbProgname->currentText(), QStringLiteral("Inno Setup"));
        }
    }

    // Cancel stores the last source language, the window position and the program list, but
    // finishedJob stays empty.
    void cancelStoresSettingsButNoJob()
    {
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->move(70, 90);
        wizard->actCancel->trigger();
        QVERIFY(!wizard->isVisible());
        QVERIFY(wizard->finishedJob.sProgName.isEmpty());
        const IniFile stored = settings();
        QCOMPARE(stored.readString(QStringLiteral("TRANSLATE"), QStringLiteral("LastLang"), QString()),
                 QStringLiteral("EN"));
        // WindowLeft is the x given to move().
        QCOMPARE(stored.readInteger(QStringLiteral("TRANSLATE"), QStringLiteral("WindowLeft"), 0), 70);
        QCOMPARE(stored.sectionValues(QStringLiteral("TRANSPROGS")), QStringList({"1=Inno Setup"}));
    }

    // The first opening stores the position 140, 90; ten more openings must show the window there
    // and write the same settings bytes, so the stored position does not drift.
    void reopeningTenTimesKeepsTheStoredBounds()
    {
        {
            auto wizard = openWizard();
            wizard->move(140, 90);
            wizard->actCancel->trigger();
        }
        const QByteArray before = m_folder->readFile(QStringLiteral("Data/the_zov.ini"));
        for (int opening = 0; opening < 10; ++opening) {
            auto wizard = openWizard();
            // Waits because the window may be placed after it is shown.
            QTRY_COMPARE(wizard->frameGeometry().topLeft(), QPoint(140, 90));
            wizard->actCancel->trigger();
        }
        QCOMPARE(m_folder->readFile(QStringLiteral("Data/the_zov.ini")), before);
    }

    // Carrying an earlier release's translation over.

    void offersTheEarlierRelease()
    {
        // Only the earlier job has the same program and a lower release: the job named Other and
        // the new job itself are not offered.
        writeEarlierFiles();
        TrcTrans other = earlierJob();
        other.sProgName = QStringLiteral("Other");
        auto wizard = openReleaseWizard(newJob(), {other, earlierJob(), newJob()});
        QVERIFY(wizard->spnReuse->isVisible());
        QVERIFY(wizard->spnReuse->sckbReuse->isChecked());
        // The offer names the earlier release and both file names without their folder, and it is
        // ticked because both files exist.
        QCOMPARE(wizard->spnReuse->sckbReuse->text(),
                 QStringLiteral("Übersetzung von Release 1.0 übernehmen (en-1.0.lng, de-1.0.lng)"));

        // Another program name: nothing to offer.
        wizard->scbProgname->setEditText(QStringLiteral("Third"));
        QVERIFY(!wizard->spnReuse->isVisible());
        // A hidden offer gives no files.
        QVERIFY(!wizard->spnReuse->chosenFiles());
    }

    void offerIsNotTickedWithoutBothEarlierFiles_data()
    {
        // Neither earlier file, or only one of the two, exists.
        QTest::addColumn<QString>("present");
        QTest::newRow("neither") << QString();
        QTest::newRow("source only") << "en-1.0.lng";
        QTest::newRow("destination only") << "de-1.0.lng";
    }

    void offerIsNotTickedWithoutBothEarlierFiles()
    {
        QFETCH(QString, present);
        // The "neither" row writes nothing.
        if (!present.isEmpty())
            m_folder->writeFile(present, "OK=OK\r\n");
        auto wizard = openReleaseWizard(newJob(), {earlierJob()});
        QVERIFY(wizard->spnReuse->isVisible());
        // The offer is shown, but without both files it is not ticked and chooses nothing.
        QVERIFY(!wizard->spnReuse->sckbReuse->isChecked());
        QVERIFY(!wizard->spnReuse->chosenFiles());
    }

    // Against release 1.0, OK is unchanged, Cancel has a new text and Help is new.
    void sendsOnlyNewAndChangedTexts()
    {
        writeEarlierFiles();
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "[Buttons]\r\nOK=OK\r\nCancel=Cancel now\r\nHelp=Help\r\n");
        auto wizard = openReleaseWizard(newJob(), {earlierJob()});
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 2);
        QVERIFY(m_boxes->shown.isEmpty());
        // Only the changed and the new text go to the translator.
        QCOMPARE(m_clipboard->content, QStringLiteral("Cancel now\r\nHelp\r\n"));
        // OK gets the earlier translation, and the two texts sent get the markers #0# and #1#.
        QCOMPARE(m_folder->readFile(QStringLiteral("de-2.0.lng")),
                 QByteArray("\xEF\xBB\xBF[Buttons]\r\nOK=Okay\r\nCancel=#0#\r\nHelp=#1#\r\n"));
        QVERIFY(wizard->slblReuse2->isVisible());
        // The counts for this file are 1, 1, 1, 0 and 0 after the release number.
        QCOMPARE(wizard->slblReuse2->text(), message("MsgReuseCounts").arg(QStringLiteral("1.0")).arg(1).arg(1).arg(1).arg(0).arg(0));
        QVERIFY(wizard->slblNote2->isVisible());
        QCOMPARE(wizard->newLines, QList<qsizetype>({2, 3})); // marked in the compare window

        wizard->actNext->trigger(); // the web translator as without reuse
        QCOMPARE(m_shell->opened.size(), 1);
        // Two translated lines for the two markers.
        m_clipboard->content = QStringLiteral("Jetzt abbrechen\r\nHilfe\r\n");
        wizard->actNext->trigger();
        QCOMPARE(m_folder->readFile(QStringLiteral("de-2.0.lng")),
                 QByteArray("\xEF\xBB\xBF[Buttons]\r\nOK=Okay\r\nCancel=Jetzt abbrechen\r\nHelp=Hilfe\r\n"));
        QCOMPARE(wizard->finishedJob.sProgVersion, QStringLiteral("2.0"));
        // The earlier files are only read.
        QCOMPARE(m_folder->readFile(QStringLiteral("de-1.0.lng")), QByteArray("[Buttons]\r\nOK=Okay\r\nCancel=Abbrechen\r\n"));
    }

    // With the offer cleared, every text, here the single OK, goes to the translator and no reuse
    // label is shown.
    void withoutTheTickEveryTextIsSent()
    {
        writeEarlierFiles();
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "OK=OK\r\n");
        auto wizard = openReleaseWizard(newJob(), {earlierJob()});
        wizard->spnReuse->sckbReuse->setChecked(false);
        wizard->actNext->trigger();
        QCOMPARE(m_clipboard->content, QStringLiteral("OK\r\n"));
        QVERIFY(!wizard->slblReuse2->isVisible());
    }

    // Release 2.0 holds the same texts in another order, so every text comes from release 1.0 and
    // nothing is sent.
    void finishesWithoutTheTranslatorWhenNothingIsLeft()
    {
        writeEarlierFiles();
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "[Buttons]\r\nCancel=Cancel\r\nOK=OK\r\n");
        m_clipboard->content = QStringLiteral("former clipboard");
        auto wizard = openReleaseWizard(newJob(), {earlierJob()});
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 2);
        QVERIFY(m_boxes->shown.isEmpty());
        QVERIFY(wizard->slblReuse2->text().endsWith(message("MsgNothingToTranslate")));
        // The note about handing the texts over is hidden when nothing is sent.
        QVERIFY(!wizard->slblNote2->isVisible());

        // Step 3 opens no translator and shows the reuse note instead of the usual notes.
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);
        QVERIFY(m_shell->opened.isEmpty());
        QVERIFY(wizard->slblReuse3->isVisible());
        QVERIFY(!wizard->slblNotes3->isVisible());

        // The final Next stores the job and runs the compare once; the clipboard keeps what it
        // held before.
        wizard->actNext->trigger(); // no merge, so no warning about the clipboard's lines
        QVERIFY(m_boxes->shown.isEmpty());
        QCOMPARE(m_compareRuns, 1);
        QCOMPARE(wizard->finishedJob.sProgVersion, QStringLiteral("2.0"));
        QVERIFY(!wizard->isVisible());
        // The destination follows the new order with the earlier translations.
        QCOMPARE(m_folder->readFile(QStringLiteral("de-2.0.lng")),
                 QByteArray("\xEF\xBB\xBF[Buttons]\r\nCancel=Abbrechen\r\nOK=Okay\r\n"));
        QCOMPARE(m_clipboard->content, QStringLiteral("former clipboard"));
    }

    // The button opens two dialogs, first for the earlier source, titled "Frühere Quelldatei",
    // then for the earlier translation; the offer then names the file chosen.
    void otherEarlierFilesCanBePicked()
    {
        writeEarlierFiles();
        m_folder->writeFile(QStringLiteral("en-0.9.lng"), "OK=OK\r\n");
        m_folder->writeFile(QStringLiteral("de-0.9.lng"), "OK=In Ordnung\r\n");
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "OK=OK\r\n");
        auto wizard = openReleaseWizard(newJob(), {earlierJob()});
        ScriptedFileDialogs dialogs;
        dialogs.setNextAnswer(inFolder(QStringLiteral("en-0.9.lng")));
        dialogs.setNextAnswer(inFolder(QStringLiteral("de-0.9.lng")));
        wizard->spnReuse->sbbtnReuseFiles->click();
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown.at(0).title, QStringLiteral("Frühere Quelldatei"));
        QVERIFY(wizard->spnReuse->sckbReuse->text().contains(QStringLiteral("de-0.9.lng")));

        wizard->actNext->trigger();
        // OK comes from the picked 0.9 translation.
        QCOMPARE(m_folder->readFile(QStringLiteral("de-2.0.lng")), QByteArray("\xEF\xBB\xBFOK=In Ordnung\r\n"));
    }

    // The destination may be the earlier translation itself: it is read
    // first and kept as the backup, from which a second run of step 1 reads
    // it again. The earlier source is only read.
    void takesTheEarlierTranslationAtTheDestinationFromItsBackup()
    {
        // The job's destination is the earlier translation de-1.0.lng itself.
        writeEarlierFiles();
        const QByteArray earlierTranslation("[Buttons]\r\nOK=Okay\r\nCancel=Abbrechen\r\n");
        TrcTrans job = newJob();
        job.sLangFileDest = earlierJob().sLangFileDest;
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "[Buttons]\r\nOK=OK\r\nNew=New\r\n");
        auto wizard = openReleaseWizard(job, {earlierJob()});
        // Both runs have to give the same result: the second run reads the earlier translation
        // from the backup, since the file itself now holds markers.
        for (int run = 0; run < 2; ++run) {
            wizard->actNext->trigger();
            QCOMPARE(wizard->iStep, 2);
            QCOMPARE(m_folder->readFile(QStringLiteral("de-1.0.lng")),
                     QByteArray("\xEF\xBB\xBF[Buttons]\r\nOK=Okay\r\nNew=#0#\r\n"));
            QCOMPARE(m_folder->readFile(QStringLiteral("de-1.0.lng.bak")), earlierTranslation);
            QCOMPARE(m_clipboard->content, QStringLiteral("New\r\n"));
            wizard->actPrior->trigger();
        }
        QVERIFY(m_boxes->shown.isEmpty());

        // The earlier source as the destination is refused, and the source is left as it was.
        job.sLangFileDest = earlierJob().sLangFileSrc;
        auto refusing = openReleaseWizard(job, {earlierJob()});
        refusing->actNext->trigger();
        QCOMPARE(m_boxes->shown.size(), 1);
        // The message names the file as well.
        QVERIFY2(m_boxes->shown.first().text.startsWith(message("MsgReuseSameFile"))
                     && m_boxes->shown.first().text.contains(QStringLiteral("en-1.0.lng")),
                 qPrintable(m_boxes->shown.first().text));
        QCOMPARE(m_folder->readFile(QStringLiteral("en-1.0.lng")), QByteArray("[Buttons]\r\nOK=OK\r\nCancel=Cancel\r\n"));
    }

    // The destination that step 1 replaces is kept beside it as NAME.bak and
    // step 2 names the backup. Going back and on again replaces only the
    // wizard's own marked file: the backup keeps the file from before.
    void keepsTheFormerDestinationAndStep2NamesIt()
    {
        // A destination corrected by hand before the first run.
        const QByteArray corrected("LanguageName=Deutsch (corrected by hand)\r\n");
        m_folder->writeFile(QStringLiteral("German.isl"), corrected);
        const QString backup = destination() + QStringLiteral(".bak");
        auto wizard = openWizard();
        fillStep1(*wizard);
        // The backup keeps the corrected file in both runs, because the second run replaces only
        // the wizard's own marked file.
        for (int run = 0; run < 2; ++run) {
            wizard->actNext->trigger();
            QCOMPARE(wizard->iStep, 2);
            QCOMPARE(readAll(backup), corrected);
            // isVisibleTo is used because the label lies on a page of the wizard.
            QVERIFY(wizard->slblBackup2->isVisibleTo(wizard.get()));
            QCOMPARE(wizard->slblBackup2->text(), message("MsgBackupKept").arg(QDir::toNativeSeparators(backup)));
            wizard->actPrior->trigger();
        }

        // Another destination has no former file to keep.
        wizard->sedtPathDest->setText(inFolder(QStringLiteral("Deutsch.isl")));
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 2);
        QVERIFY2(!wizard->slblBackup2->isVisibleTo(wizard.get()), qPrintable(wizard->slblBackup2->text()));
        QVERIFY(!QFile::exists(inFolder(QStringLiteral("Deutsch.isl.bak"))));
        QVERIFY(m_boxes->shown.isEmpty());
    }

    // "Line breaks: as the source" writes the source's line breaks, the merge
    // keeps them, and the job keeps the choice; a job list without the
    // column opens its jobs with CR LF.
    void lineBreakChoiceIsKeptWithTheJob()
    {
        // A file with LF line breaks; index 1 of scbLineBreaks keeps the source's breaks, while
        // index 0 is the default.
        m_folder->writeFile(QStringLiteral("en.properties"), "title=Welcome\nquit=Goodbye\n");
        auto wizard = openWizard();
        fillStep1(*wizard);
        wizard->sedtPath->setText(inFolder(QStringLiteral("en.properties")));
        QCOMPARE(wizard->scbLineBreaks->currentIndex(), 0);
        wizard->scbLineBreaks->setCurrentIndex(1);
        wizard->actNext->trigger();
        // The marked destination uses LF, as the source does.
        QCOMPARE(readAll(destination()), QByteArray("\xEF\xBB\xBFtitle=#0#\nquit=#1#\n"));
        wizard->actNext->trigger();
        m_clipboard->content = translated(m_clipboard->content);
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        // The merge keeps LF as well.
        QCOMPARE(readAll(destination()), QByteArray("\xEF\xBB\xBFtitle=«Welcome»\nquit=«Goodbye»\n"));
        QCOMPARE(wizard->finishedJob.iLineBreaks, 1);

        // The job goes through a job-list row and back; the row holds the choice as "1" in its
        // column.
        const QStringList row = jobRowCells(wizard->finishedJob, QDateTime::currentDateTime());
        QCOMPARE(row.value(kColLineBreaks), QStringLiteral("1"));
        QCOMPARE(openWizard(false, jobFromRowCells(row))->scbLineBreaks->currentIndex(), 1);
        // A row cut before the line-break column opens with index 0.
        QCOMPARE(openWizard(false, jobFromRowCells(row.mid(0, kColLineBreaks)))->scbLineBreaks->currentIndex(), 0);
    }

    // A device, a pipe or a socket (or a link to one) as the destination or
    // the temporary file is refused with a message before anything is written.
    void refusesToReplaceAFileThatIsNotRegular_data()
    {
        QTest::addColumn<bool>("destination"); // else the temporary file
        QTest::addColumn<QString>("kind");
#ifdef Q_OS_UNIX
        // Each kind of special file gives one row for the destination and one for the temporary
        // file.
        for (const QString& kind : specialFileKinds()) {
            QTest::addRow("destination: %s", qPrintable(kind)) << true << kind;
            QTest::addRow("temporary file: %s", qPrintable(kind)) << false << kind;
        }
#endif
    }

    void refusesToReplaceAFileThatIsNotRegular()
    {
#ifndef Q_OS_UNIX
        QSKIP("devices and pipes are made here only on Unix");
#else
        QFETCH(bool, destination);
        QFETCH(QString, kind);
        auto wizard = openWizard();
        fillStep1(*wizard);
        // sTempFile is already known before step 1 runs, so the special file can be made in its
        // place.
        const QString special = destination ? this->destination() : wizard->sTempFile;
        // A kind that cannot be made here skips the row with the reason returned.
        if (const QString why = makeSpecialFile(special, kind); !why.isEmpty())
            QSKIP(qPrintable(why));
        m_clipboard->content = QStringLiteral("earlier job");
        wizard->actNextExecute();

        // The wizard stays on step 1 with one message that names the file and ends with
        // MsgReasonNotRegular.
        QCOMPARE(wizard->iStep, 1);
        QCOMPARE(m_boxes->shown.size(), 1);
        const QString text = m_boxes->shown.first().text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(special))
                     && text.endsWith(messageText(QStringLiteral("MsgReasonNotRegular"), m_state->sLangFile)),
                 qPrintable(text));
        // The special file was not replaced, and the clipboard still holds what was there before.
        QVERIFY(isStillSpecial(special));
        QCOMPARE(m_clipboard->content, QStringLiteral("earlier job"));
        // When the temporary file is refused, no destination has been written either.
        if (!destination)
            QVERIFY(!QFile::exists(this->destination()));
#endif
    }

    // A source too large for the memory (a sparse file of zero bytes: one
    // endless line) ends step 1 with a message that says so, and the
    // destination stays as it was. The wizard runs in a child process of
    // this test whose address space is limited.
    void aSourceTooLargeForTheMemoryIsReported()
    {
#ifndef Q_OS_LINUX
        QSKIP("the address space is limited and measured here only on Linux");
#else
        // The child process has this variable set and runs this branch; the parent below starts it
        // and checks how it ended.
        if (qEnvironmentVariableIsSet("ZOVANTA_TEST_MEMORY_LIMITED")) {
            const QString sparse = inFolder(QStringLiteral("sparse.isl"));
            QFile file(sparse);
            // qint64(2) << 30 is 2,147,483,648 bytes; resize() makes a sparse file of zero bytes
            // with no line break.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
            file.close();
            m_folder->writeFile(QStringLiteral("German.isl"), "former");
            auto wizard = openWizard();
            fillStep1(*wizard);
            wizard->sedtPath->setText(sparse);
            wizard->actNextExecute();
            QCOMPARE(wizard->iStep, 1);
            QCOMPARE(m_boxes->shown.size(), 1);
            const QString text = m_boxes->shown.first().text;
            QVERIFY2(text.contains(QDir::toNativeSeparators(sparse))
                         && text.endsWith(messageText(QStringLiteral("MsgReasonTooLarge"), m_state->sLangFile)),
                     qPrintable(text));
            // The former destination is left as it was.
            QCOMPARE(readAll(destination()), QByteArray("former"));
            return;
        }
        // The child may use 768 MiB more than this process uses now, which is less than the 2 GiB
        // source.
        const qint64 limit = addressSpaceInUse() + (qint64(768) << 20);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZOVANTA_TEST_MEMORY_LIMITED"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The limit is set in the child before it starts the test binary.
        child.setChildProcessModifier([limit] { limitAddressSpace(limit); });
        // The binary runs itself with only this test function.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("aSourceTooLargeForTheMemoryIsReported")});
        // Waits up to two minutes for the child.
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        // The child passes only with a normal exit and code 0; its merged output is shown on
        // failure.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
#endif
    }

    // Texts in blocks.

    void blocksMergeAsOneBlockDoes_data()
    {
        // Rows of the source, its separator, the start of untranslated lines and the limit that
        // splits it.
        QTest::addColumn<QString>("source"); // "<own>": our generated file
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("limit");
        QTest::newRow("own file over a small limit") << "<own>" << "=" << ";" << 200;
        QTest::newRow("JMeter messages under the default limit")
            << corpusFile(QStringLiteral("jmeter/messages.properties")) << "=" << "#" << 5000;
    }

    void blocksMergeAsOneBlockDoes()
    {
        QFETCH(QString, source);
        QFETCH(QString, separator);
        QFETCH(QString, prefix);
        QFETCH(int, limit);
        // "<own>" is replaced by the generated long file; a corpus row is skipped without the
        // corpus.
        if (source == QLatin1String("<own>"))
            source = longSource();
        else
            SKIP_WITHOUT_CORPUS();

        Run whole;
        // The largest int as the limit gives no blocks, so the whole list goes over at once.
        translateWith(std::numeric_limits<int>::max(), source, separator, prefix, whole);
        QCOMPARE(whole.blocks, 0);
        const QString wholeText = QString::fromUtf8(whole.destination);
        QVERIFY(wholeText.contains(QStringLiteral("«")));
        QVERIFY(!wholeText.contains(QLatin1String("#0#")));

        Run inBlocks;
        translateWith(limit, source, separator, prefix, inBlocks);
        // With the row's limit, more than one block is translated, and the merged bytes must equal
        // the whole-file run.
        QVERIFY(inBlocks.blocks > 1);
        QCOMPARE(inBlocks.destination, whole.destination);
        const QString note = message("MsgBlocksNote").arg(QStringLiteral("Test Translator")).arg(limit);
        for (int block = 0; block < inBlocks.blocks; ++block) {
            const QString& shown = inBlocks.shownTexts.at(block);
            // Each block's text starts with the note that names the translator and the limit, a
            // blank line, and "block n of count" with a line break.
            QVERIFY(shown.startsWith(note + QStringLiteral("\n\n")
                                     + message("MsgBlockOf").arg(block + 1).arg(inBlocks.blocks) + u'\n'));
        }
    }

    // With a limit of 200 only text 41, the one of 300 characters, is over the limit; its block
    // shows the warning once with its character count.
    void textOverTheLimitFormsItsOwnBlockWithAWarning()
    {
        setTranslatorLimit(200);
        auto wizard = extractFrom(longSource());
        QStringList shown;
        translateEveryBlock(*wizard, &shown);
        // Text 41 (300 characters) is the only one over the limit.
        const QString warning = message("MsgBlockTextTooLong").arg(41).arg(200);
        QCOMPARE(shown.filter(warning).size(), 1);
        QVERIFY(shown.filter(warning).first().contains(message("MsgBlockChars").arg(300)));
    }

    // A pasted block with too few lines is not taken by itself; taking it asks, No keeps the
    // block, and Yes takes it fitted to the block.
    void lineCountMismatchCanBeRetriedOrAccepted()
    {
        setTranslatorLimit(200);
        auto wizard = extractFrom(longSource());
        const QString firstBlock = m_clipboard->content;
        // The first block's texts are Key0 to Key(N-1) for N lines, so the second block starts
        // with "Text number N".
        const int firstBlockLines = int(textLines(firstBlock).size());
        QVERIFY(firstBlockLines > 1);

        // A copy with too few lines is not taken by itself.
        m_clipboard->copyFromElsewhere(QStringLiteral("Nur eine Zeile"));
        QVERIFY(showsBlock(*wizard, 1));
        QVERIFY(m_boxes->shown.isEmpty());

        // Taking it asks, with No as the default; No keeps the block for
        // another try and puts its texts back on the clipboard.
        m_boxes->setNextAnswer(kIdNo);
        wizard->actTakeBlock->trigger();
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Confirmation);
        QVERIFY(m_boxes->shown.first().defaultNo);
        QCOMPARE(m_boxes->shown.first().text,
                 message("MsgBlockLinesDiffer").arg(1).arg(firstBlockLines));
        QVERIFY(showsBlock(*wizard, 1));
        // After No the block's texts are on the clipboard again.
        QCOMPARE(m_clipboard->content, firstBlock);

        // Yes takes it, fitted to the block, and offers the next block.
        m_clipboard->copyFromElsewhere(QStringLiteral("Nur eine Zeile"));
        m_boxes->setNextAnswer(kIdYes);
        wizard->actTakeBlock->trigger();
        QCOMPARE(m_boxes->shown.size(), 2);
        QVERIFY(showsBlock(*wizard, 2));
        // Block 2 starts with the text numbered by the first block's line count.
        QVERIFY(m_clipboard->content.startsWith(QStringLiteral("Text number %1 ").arg(firstBlockLines)));

        translateEveryBlock(*wizard);
        // Once the last block is in, Enter moves on.
        QCOMPARE(wizard->focusWidget(), wizard->sbbtnNext);
        // To step 3, then the merge.
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        const QString result = QString::fromUtf8(readAll(destination()));
        // The one line stands first; the block's missing lines keep their source texts.
        QVERIFY(result.contains(QStringLiteral("Key0=Nur eine Zeile\r\nKey1=Text number 1 of the sample\r\n")));
        // The later blocks stay on their own markers.
        QVERIFY(result.contains(QStringLiteral("Key%1=«Text number %1 of the sample»\r\n").arg(firstBlockLines)));
        QVERIFY(result.contains(QStringLiteral("Key50=«Text number 50 of the sample»\r\n")));
    }

    // Prior from step 3 offers the last block again; Next waits until it is taken again, and the
    // new texts replace the earlier ones.
    void backFromTheMergeOffersTheLastBlockAgain()
    {
        setTranslatorLimit(200);
        auto wizard = extractFrom(longSource());
        translateEveryBlock(*wizard);
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);

        wizard->actPrior->trigger();
        QCOMPARE(wizard->iStep, 2);
        QVERIFY(offersBlocks(*wizard));
        // The last block ends with Key50's text.
        const QStringList lastBlock = textLines(m_clipboard->content);
        QCOMPARE(lastBlock.last(), QStringLiteral("Text number 50 of the sample"));
        // Next goes on only once the block is in again.
        QVERIFY(!wizard->actNext->isEnabled());
        m_clipboard->copyFromElsewhere(lastBlock.join(QStringLiteral("\r\n")).replace(QLatin1String("Text"), QLatin1String("Neu")));
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        const QString result = QString::fromUtf8(readAll(destination()));
        // The index of the first key in the last block: with five lines it is 46, so Key45 keeps
        // its earlier translation and Key46 gets the new one.
        const int first = 51 - int(lastBlock.size());
        QVERIFY(result.contains(QStringLiteral("Key%1=«Text number %1 of the sample»\r\nKey%2=Neu number %2 of the sample\r\n")
                                    .arg(first - 1)
                                    .arg(first)));
        QVERIFY(result.contains(QStringLiteral("Key50=Neu number 50 of the sample\r\n")));
    }

    // Next on step 2 before any block is taken sends the whole list of 51 texts, starting with the
    // first block.
    void nextWithoutBlocksSendsTheWholeFile()
    {
        setTranslatorLimit(200);
        auto wizard = extractFrom(longSource());
        const QString firstBlock = m_clipboard->content;
        QVERIFY(wizard->actNext->isEnabled());
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);
        QCOMPARE(m_shell->opened.size(), 1);
        QVERIFY(m_clipboard->content.startsWith(firstBlock + QStringLiteral("\r\n")));
        QCOMPARE(textLines(m_clipboard->content).size(), qsizetype(51));
        QVERIFY(wizard->slblNotes3->isVisible());

        // Once a block is taken, Next waits for the others.
        wizard->actPrior->trigger();
        QCOMPARE(m_clipboard->content, firstBlock);
        m_clipboard->copyFromElsewhere(translated(firstBlock));
        QVERIFY(showsBlock(*wizard, 2));
        QVERIFY(!wizard->actNext->isEnabled());
    }

    // Cancel after two blocks are taken, with block 3 shown, keeps nothing: the destination is
    // still the marked file, no job is stored and no compare runs.
    void cancelKeepsNoBlock()
    {
        setTranslatorLimit(200);
        auto wizard = extractFrom(longSource());
        const QByteArray marked = readAll(destination());
        QVERIFY(marked.contains("Key0=#0#\r\n"));
        m_clipboard->copyFromElsewhere(translated(m_clipboard->content));
        m_clipboard->copyFromElsewhere(translated(m_clipboard->content));
        QVERIFY(showsBlock(*wizard, 3));
        wizard->actCancel->trigger();
        QVERIFY(!wizard->isVisible());
        QCOMPARE(readAll(destination()), marked);
        QVERIFY(wizard->finishedJob.sProgName.isEmpty());
        QCOMPARE(m_compareRuns, 0);
    }

    // Another translator splits the texts anew and drops the blocks already
    // taken: only when the user says so (No is the default).
    void changingTheTranslatorAsksBeforeDroppingTakenBlocks_data()
    {
        // No keeps the translator before and its taken blocks; Yes takes the new translator and
        // splits anew.
        QTest::addColumn<int>("answer");
        QTest::newRow("No: back to the translator before") << int(kIdNo);
        QTest::newRow("Yes: split anew") << int(kIdYes);
    }

    void changingTheTranslatorAsksBeforeDroppingTakenBlocks()
    {
        QFETCH(int, answer);
        auto wizard = extractFrom(longSource());
        // Without a translator entry of the test's own, the built-in list is used; index 1 splits
        // the long file into two blocks.
        wizard->scbTranslator->setCurrentIndex(1); // DeepL: two blocks; nothing taken yet, so nothing asked
        QVERIFY(m_boxes->shown.isEmpty());
        m_clipboard->copyFromElsewhere(translated(m_clipboard->content));
        QVERIFY(showsBlock(*wizard, 2));

        // The block taken above makes this change ask first.
        m_boxes->setNextAnswer(answer);
        wizard->scbTranslator->setCurrentIndex(0);
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Confirmation);
        QVERIFY(m_boxes->shown.first().defaultNo);
        QCOMPARE(m_boxes->shown.first().text, message("MsgAskDropBlocks"));
        // After No the combo shows the translator before again and block 2 is still offered.
        if (answer == kIdNo) {
            QCOMPARE(wizard->scbTranslator->currentIndex(), 1);
            QVERIFY(showsBlock(*wizard, 2)); // the taken block stays
        } else {
            QCOMPARE(wizard->scbTranslator->currentIndex(), 0);
            QVERIFY(!offersBlocks(*wizard));
        }
    }

    void anotherTranslatorSplitsAnew()
    {
        // About 1,700 characters of text: one block for Google Translate, two for DeepL.
        auto wizard = extractFrom(longSource());
        // The first translator is the default for a new job.
        QCOMPARE(wizard->scbTranslator->currentText(), QStringLiteral("Google Translate"));
        const QString whole = m_clipboard->content;
        QVERIFY(!offersBlocks(*wizard));
        // With the whole list in one block, neither the take button nor the open-translator button
        // is shown.
        QVERIFY(!wizard->sbbtnOpenTranslator->isVisible());

        wizard->scbTranslator->setCurrentIndex(1);
        QVERIFY(offersBlocks(*wizard));
        QVERIFY(wizard->sbbtnOpenTranslator->isVisible());
        QVERIFY(wizard->slblBlock->text().contains(message("MsgBlockOf").arg(1).arg(2)));
        // The first of the two blocks is the start of the whole list.
        QVERIFY(whole.startsWith(m_clipboard->content));

        wizard->scbTranslator->setCurrentIndex(0);
        QVERIFY(!offersBlocks(*wizard));
        // Going back to a translator without blocks puts the whole list on the clipboard again.
        QCOMPARE(m_clipboard->content, whole);
    }

    // Three translators are offered; the chosen one gives the URL, is kept in the job and is
    // stored as LastTranslator.
    void translatorChoiceIsKeptWithTheJob()
    {
        auto wizard = openWizard();
        QCOMPARE(wizard->scbTranslator->count(), 3);
        fillStep1(*wizard);
        wizard->actNext->trigger();
        wizard->scbTranslator->setCurrentIndex(1);
        wizard->actNext->trigger();
        QCOMPARE(m_shell->opened, QList<QUrl>{QUrl(QStringLiteral("https://www.deepl.com/translator#en/de/"))});
        m_clipboard->content = translated(m_clipboard->content);
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        QCOMPARE(wizard->finishedJob.sTranslator, QStringLiteral("DeepL Translator"));
        QCOMPARE(settings().readString(QStringLiteral("TRANSLATE"), QStringLiteral("LastTranslator"), QString()),
                 QStringLiteral("DeepL Translator"));

        // The job as the job list keeps it opens with its translator; a new job with the last one.
        const TrcTrans stored = jobFromRowCells(jobRowCells(wizard->finishedJob, QDateTime::currentDateTime()));
        // An opened job takes its own translator, and a new job the last one used.
        QCOMPARE(openWizard(false, stored)->scbTranslator->currentText(), QStringLiteral("DeepL Translator"));
        QCOMPARE(openWizard()->scbTranslator->currentText(), QStringLiteral("DeepL Translator"));
    }

    // LastTranslator names DeepL, but an eleven-cell row from an older job list has no translator
    // cell.
    void jobWithoutATranslatorOpensWithTheFirst()
    {
        IniFile stored = settings();
        stored.writeString(QStringLiteral("TRANSLATE"), QStringLiteral("LastTranslator"), QStringLiteral("DeepL Translator"));
        stored.save();
        // A row of an older job list: eleven cells, no translator.
        const QStringList row{"Ventoy", "1.0", "1.1.2026", "EN", "FR", kSourceFile, destination(), "0", "=", "", "4"};
        auto wizard = openWizard(false, jobFromRowCells(row));
        // Such a job opens with the first translator, and step 3 opens the Google Translate URL
        // with tl=fr from the row.
        QCOMPARE(wizard->scbTranslator->currentIndex(), 0);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        QCOMPARE(m_shell->opened, QList<QUrl>{QUrl(QStringLiteral(
                                      "https://translate.google.com/?hl=de#view=home&op=translate&sl=en&tl=fr"))});
    }
};

// Creates the application object and runs every test slot; the moc include is needed because the
// class with Q_OBJECT is declared in this file.
QTEST_MAIN(TestTranslateWizard)
#include "tst_translatewizard.moc"
