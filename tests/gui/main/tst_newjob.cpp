/*
 * Checks that the main window's New command runs the real translate wizard and that the job it
 * returns lands in the job grid, the job file and the destination language file. The main window's
 * wizard hook is pointed at the real wizard, and a zero-delay timer drives that wizard once its
 * modal loop is running. Triggering New blocks inside the wizard until the timer's handler has
 * filled in the pages and stepped through them. The checks then run on the grid row, the stored
 * source path, the Open command, the job file and the translated destination file.
 */
#include "common/MainWindowWithState.h"
#include "common/MemoryClipboard.h"
#include "common/ProgramFolder.h"
#include "common/RecordingShell.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/lang/Messages.h"
#include "gui/main/ImageModule.h"
#include "gui/main/JobGrid.h"
#include "gui/wizard/TranslateWizard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

// The main window's New command runs the real wizard, and the job it hands
// back ends up in the job grid and the job file.
class TestNewJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Points the global image module at one the test object owns, so it exists for every slot
        // and is set before any window is built.
        dmImg24Icons = &m_images;
        setApplicationTitle(QStringLiteral("Zovanta"));
    }

    void newJobIsStoredInTheGrid()
    {
        ProgramFolder folder;
        // Two message keys in one section. The destination file checked at the end must hold the
        // same keys with the clipboard's lines as values.
        folder.writeFile(QStringLiteral("source.lng"), "[Messages]\r\nHello=Hello\r\nBye=Good bye\r\n");
        const QString source = folder.path() + QStringLiteral("source.lng");
        const QString destination = folder.path() + QStringLiteral("dest.lng");
        MemoryClipboard clipboard;
        RecordingShell shell;
        ScriptedMessageBoxes boxes;

        MainWindowWithState mainWindow(folder.path());
        // Replaces the main window's wizard hook with the real wizard, so New goes through the
        // production dialog. The lambda captures the window by reference, and the window outlives
        // the trigger call.
        mainWindow.runWizard = [&mainWindow](bool isNew, const TrcTrans& job, const QList<TrcTrans>& jobs) {
            return runTranslateWizard(mainWindow.state(), &mainWindow, isNew, job, jobs);
        };
        mainWindow.FormActivate();
        bool driven = false;
        // A zero-delay timer first fires when an event loop runs, which is the wizard's modal loop
        // opened by New below. If no wizard opens, the handler never runs in time and driven stays
        // false.
        QTimer::singleShot(0, this, [&] {
            auto* wizard = qobject_cast<TfTranslate*>(QApplication::activeModalWidget());
            QVERIFY(wizard);
            wizard->FormActivate();
            // Turns the compare step into a no-op so no compare run takes place while the wizard
            // is stepped through.
            wizard->runCompare = [](const QString&, const QString&) {};
            wizard->scbProgname->setEditText(QStringLiteral("Demo"));
            wizard->sedtRelease->setText(QStringLiteral("2.0"));
            wizard->scbTrenner->setEditText(QStringLiteral("="));
            wizard->scbLang->setEditText(QStringLiteral("EN"));
            wizard->sedtPath->setText(source);
            wizard->scbLangDest->setEditText(QStringLiteral("DE"));
            wizard->sedtPathDest->setText(destination);
            wizard->actNext->trigger();
            wizard->actNext->trigger();
            // Put on the clipboard only before the last Next. The CRLF-separated lines become the
            // values of Hello and Bye in file order, as the expected bytes below show.
            clipboard.content = QStringLiteral("Hallo\r\nAuf Wiedersehen");
            wizard->actNext->trigger();
            // Reached only if every QVERIFY above passed, because a failing QVERIFY returns from
            // the lambda.
            driven = true;
        });
        mainWindow.actNew->trigger();
        QVERIFY(driven);
        QCOMPARE(mainWindow.asgTrans->rowCount(), 1);
        QCOMPARE(mainWindow.asgTrans->item(0, 0)->text(), QStringLiteral("Demo"));
        // The cell shows the file name; the grid keeps the full path for the job file.
        QCOMPARE(jobCellText(*mainWindow.asgTrans, 0, 5), source);
        QCOMPARE(mainWindow.asgTrans->item(0, 5)->text(), QStringLiteral("source.lng"));
        QVERIFY(mainWindow.actOpen->isEnabled());
        // Storing the new job writes the job file into the program folder.
        QVERIFY(QFile::exists(folder.jobFile()));
        QCOMPARE(folder.readFile(QStringLiteral("dest.lng")),
                 QByteArray("[Messages]\r\nHello=Hallo\r\nBye=Auf Wiedersehen\r\n"));
    }

private:
    TdmImg24Icons m_images;
};

QTEST_MAIN(TestNewJob)
#include "tst_newjob.moc"
