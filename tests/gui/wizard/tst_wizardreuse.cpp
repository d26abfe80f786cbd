/*
 * Tests the translation wizard's offer to carry an earlier release's translation into a new one.
 * Before each test, init builds a fresh program folder, program state, in-memory clipboard,
 * recording shell and scripted message boxes, and cleanup drops them again. Each test writes
 * language files into the folder and opens a wizard with one job and a list of earlier jobs. It
 * then triggers the Next action step by step and checks the offer panel, labels, clipboard, opened
 * links and written files.
 */
#include "gui/main/ImageModule.h"
#include "common/MemoryClipboard.h"
#include "common/ProgramFolder.h"
#include "common/RecordingShell.h"
#include "common/ScriptedFileDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/app/ProgramState.h"
#include "core/lang/Messages.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/wizard/ReuseOffer.h"
#include "gui/wizard/TranslateWizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Used as the jobs' encoding; the files written in these tests start with the UTF-8 byte order
// mark.
constexpr int kUtf8 = 4;

} // namespace

// The wizard's offer to carry an earlier release's translation over.
class TestWizardReuse : public QObject
{
    Q_OBJECT

private:
    // initTestCase points the global dmImg24Icons at this member, so it must live as long as the
    // test object.
    TdmImg24Icons m_images;
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<ProgramState> m_state;
    std::unique_ptr<MemoryClipboard> m_clipboard;
    std::unique_ptr<RecordingShell> m_shell;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    // Counts calls to the wizard's runCompare hook, which openWizard replaces. init resets it to
    // zero.
    int m_compareRuns = 0;

    // Joins the folder path and the name directly, without adding a separator.
    QString path(const QString& name) const { return m_folder->path() + name; }

    // Release 1.0 of "Demo", translated from EN to DE.
    TrcTrans earlierJob() const
    {
        TrcTrans job;
        job.sProgName = QStringLiteral("Demo");
        job.sProgVersion = QStringLiteral("1.0");
        job.sLangSrc = QStringLiteral("EN");
        job.sLangDest = QStringLiteral("DE");
        job.sLangFileSrc = path(QStringLiteral("en-1.0.lng"));
        job.sLangFileDest = path(QStringLiteral("de-1.0.lng"));
        // "=" matches the key=value lines that the tests write.
        job.sTrenner = QStringLiteral("=");
        job.iEncoding = kUtf8;
        return job;
    }

    // Release 2.0 of the same program, with its own files.
    TrcTrans newJob() const
    {
        // Copies the earlier job and keeps its program name and languages, so the wizard can match
        // the two jobs by program.
        TrcTrans job = earlierJob();
        job.sProgVersion = QStringLiteral("2.0");
        job.sLangFileSrc = path(QStringLiteral("en-2.0.lng"));
        job.sLangFileDest = path(QStringLiteral("de-2.0.lng"));
        return job;
    }

    void writeEarlierFiles() const
    {
        // Both earlier files hold the same keys. The German texts "Okay" and "Abbrechen" are the
        // ones the tests expect to be reused.
        m_folder->writeFile(QStringLiteral("en-1.0.lng"), "[Buttons]\r\nOK=OK\r\nCancel=Cancel\r\n");
        m_folder->writeFile(QStringLiteral("de-1.0.lng"), "[Buttons]\r\nOK=Okay\r\nCancel=Abbrechen\r\n");
    }

    // Replaces runCompare with a counter, so finishing a wizard only increments m_compareRuns.
    // FormActivate is called after show, and the save tick is set on every wizard opened here.
    std::unique_ptr<TfTranslate> openWizard(const TrcTrans& job, const QList<TrcTrans>& jobs)
    {
        auto wizard = std::make_unique<TfTranslate>(*m_state);
        wizard->bNew = false;
        wizard->openedJob = job;
        wizard->earlierJobs = jobs;
        wizard->runCompare = [this](const QString&, const QString&) { ++m_compareRuns; };
        wizard->show();
        wizard->FormActivate();
        wizard->sckbSave->setChecked(true);
        return wizard;
    }

    QString message(const char* key) const
    {
        // Looks up the text in the state's language file, so expected strings follow the language
        // that init sets.
        return GetLngMessage(QLatin1String(key), m_state->sLangFile);
    }

private Q_SLOTS:
    void initTestCase()
    {
        dmImg24Icons = &m_images;
        setApplicationTitle(QStringLiteral("Zovanta"));
    }

    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_state = std::make_unique<ProgramState>(m_folder->path());
        m_state->setLanguage(QStringLiteral("EN"));
        m_clipboard = std::make_unique<MemoryClipboard>();
        m_shell = std::make_unique<RecordingShell>();
        m_boxes = std::make_unique<ScriptedMessageBoxes>();
        m_compareRuns = 0;
    }

    // Resets in reverse order of creation; the state was built from the folder's path, so it goes
    // before the folder.
    void cleanup()
    {
        m_boxes.reset();
        m_shell.reset();
        m_clipboard.reset();
        m_state.reset();
        m_folder.reset();
    }

    void offersTheEarlierRelease()
    {
        writeEarlierFiles();
        TrcTrans other = earlierJob();
        other.sProgName = QStringLiteral("Other");
        // Only earlierJob shares the program name "Demo" and has another release, so the offer
        // names release 1.0. The files exist, so the box starts ticked.
        auto wizard = openWizard(newJob(), {other, earlierJob(), newJob()});
        QVERIFY(wizard->spnReuse->isVisible());
        QVERIFY(wizard->spnReuse->sckbReuse->isChecked());
        QCOMPARE(wizard->spnReuse->sckbReuse->text(),
                 QStringLiteral("Take over the translation of release 1.0 (en-1.0.lng, de-1.0.lng)"));

        // Another program name: nothing to offer.
        wizard->scbProgname->setEditText(QStringLiteral("Third"));
        // After the program name is edited to one with no earlier job, the panel hides and
        // chosenFiles reports nothing.
        QVERIFY(!wizard->spnReuse->isVisible());
        QVERIFY(!wizard->spnReuse->chosenFiles());
    }

    void offerIsNotTickedWithoutTheEarlierDestination()
    {
        // No files are written, so the earlier destination is absent: the offer is shown but left
        // unticked.
        auto wizard = openWizard(newJob(), {earlierJob()});
        QVERIFY(wizard->spnReuse->isVisible());
        QVERIFY(!wizard->spnReuse->sckbReuse->isChecked());
        QVERIFY(!wizard->spnReuse->chosenFiles());
    }

    void sendsOnlyNewAndChangedTexts()
    {
        writeEarlierFiles();
        // Compared with en-1.0: OK is unchanged, Cancel has new text and Help is new. Only Cancel
        // and Help should be sent.
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "[Buttons]\r\nOK=OK\r\nCancel=Cancel now\r\nHelp=Help\r\n");
        auto wizard = openWizard(newJob(), {earlierJob()});
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 2);
        QVERIFY(m_boxes->shown.isEmpty());
        // Only the texts to translate are sent, one per CRLF line, in file order.
        QCOMPARE(m_clipboard->content, QStringLiteral("Cancel now\r\nHelp\r\n"));
        // OK keeps the earlier "Okay", while Cancel and Help get the placeholders #0# and #1# in
        // send order.
        QCOMPARE(m_folder->readFile(QStringLiteral("de-2.0.lng")),
                 QByteArray("\xEF\xBB\xBF[Buttons]\r\nOK=Okay\r\nCancel=#0#\r\nHelp=#1#\r\n"));
        QVERIFY(wizard->slblReuse2->isVisible());
        // The label fills the template with the earlier version and then five counts.
        QCOMPARE(wizard->slblReuse2->text(), message("MsgReuseCounts").arg(QStringLiteral("1.0")).arg(1).arg(1).arg(1).arg(0).arg(0));
        QVERIFY(wizard->slblNote2->isVisible());

        wizard->actNext->trigger(); // the web translator as without reuse
        QCOMPARE(m_shell->opened.size(), 1);
        m_clipboard->content = QStringLiteral("Jetzt abbrechen\r\nHilfe\r\n");
        wizard->actNext->trigger();
        QCOMPARE(m_folder->readFile(QStringLiteral("de-2.0.lng")),
                 QByteArray("\xEF\xBB\xBF[Buttons]\r\nOK=Okay\r\nCancel=Jetzt abbrechen\r\nHelp=Hilfe\r\n"));
        QCOMPARE(wizard->finishedJob.sProgVersion, QStringLiteral("2.0"));
        // The earlier files are only read.
        QCOMPARE(m_folder->readFile(QStringLiteral("de-1.0.lng")), QByteArray("[Buttons]\r\nOK=Okay\r\nCancel=Abbrechen\r\n"));
    }

    void withoutTheTickEveryTextIsSent()
    {
        writeEarlierFiles();
        // With the tick cleared, OK is sent even though the earlier translation already has it.
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "OK=OK\r\n");
        auto wizard = openWizard(newJob(), {earlierJob()});
        wizard->spnReuse->sckbReuse->setChecked(false);
        wizard->actNext->trigger();
        QCOMPARE(m_clipboard->content, QStringLiteral("OK\r\n"));
        QVERIFY(!wizard->slblReuse2->isVisible());
    }

    void finishesWithoutTheTranslatorWhenNothingIsLeft()
    {
        writeEarlierFiles();
        // Same keys and texts as the earlier source, only reordered, so nothing is left to send.
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "[Buttons]\r\nCancel=Cancel\r\nOK=OK\r\n");
        m_clipboard->content = QStringLiteral("former clipboard");
        auto wizard = openWizard(newJob(), {earlierJob()});
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 2);
        QVERIFY(m_boxes->shown.isEmpty());
        QVERIFY(wizard->slblReuse2->text().endsWith(message("MsgNothingToTranslate")));
        // With nothing to send, the note about the clipboard is hidden and the translator step is
        // skipped: the shell opens no link.
        QVERIFY(!wizard->slblNote2->isVisible());

        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);
        QVERIFY(m_shell->opened.isEmpty());
        QVERIFY(wizard->slblReuse3->isVisible());
        QVERIFY(!wizard->slblNotes3->isVisible());

        wizard->actNext->trigger(); // no merge, so no warning about the clipboard's lines
        QVERIFY(m_boxes->shown.isEmpty());
        // The compare hook still runs once when finishing.
        QCOMPARE(m_compareRuns, 1);
        QCOMPARE(wizard->finishedJob.sProgVersion, QStringLiteral("2.0"));
        QVERIFY(!wizard->isVisible());
        // The output follows the new source's key order, Cancel before OK, and is filled from the
        // earlier translation. The clipboard keeps its former content.
        QCOMPARE(m_folder->readFile(QStringLiteral("de-2.0.lng")),
                 QByteArray("\xEF\xBB\xBF[Buttons]\r\nCancel=Abbrechen\r\nOK=Okay\r\n"));
        QCOMPARE(m_clipboard->content, QStringLiteral("former clipboard"));
    }

    void otherEarlierFilesCanBePicked()
    {
        writeEarlierFiles();
        m_folder->writeFile(QStringLiteral("en-0.9.lng"), "OK=OK\r\n");
        m_folder->writeFile(QStringLiteral("de-0.9.lng"), "OK=In Ordnung\r\n");
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "OK=OK\r\n");
        auto wizard = openWizard(newJob(), {earlierJob()});
        ScriptedFileDialogs dialogs;
        // Scripted answers are used in order: first the source file dialog, then the destination
        // file dialog.
        dialogs.setNextAnswer(path(QStringLiteral("en-0.9.lng")));
        dialogs.setNextAnswer(path(QStringLiteral("de-0.9.lng")));
        wizard->spnReuse->sbbtnReuseFiles->click();
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown.at(0).title, QStringLiteral("Earlier source file"));
        QVERIFY(wizard->spnReuse->sckbReuse->text().contains(QStringLiteral("de-0.9.lng")));

        wizard->actNext->trigger();
        // OK is unchanged against en-0.9, so its text comes from de-0.9 and not from de-1.0.
        QCOMPARE(m_folder->readFile(QStringLiteral("de-2.0.lng")), QByteArray("\xEF\xBB\xBFOK=In Ordnung\r\n"));
    }

    // The destination may not be the earlier translation itself, which is only read.
    void refusesTheEarlierTranslationAsDestination()
    {
        writeEarlierFiles();
        TrcTrans job = newJob();
        job.sLangFileDest = earlierJob().sLangFileDest;
        m_folder->writeFile(QStringLiteral("en-2.0.lng"), "OK=OK\r\n");
        auto wizard = openWizard(job, {earlierJob()});
        // Pointing the destination at the earlier translation makes Next show one box. The earlier
        // file stays byte for byte the same.
        wizard->actNext->trigger();
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().text, message("MsgReuseSameFile"));
        QCOMPARE(m_folder->readFile(QStringLiteral("de-1.0.lng")), QByteArray("[Buttons]\r\nOK=Okay\r\nCancel=Abbrechen\r\n"));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestWizardReuse)
#include "tst_wizardreuse.moc"
