/*
 * Drives the main window's job list end to end on a temporary program folder. Each JobWindow
 * writes a settings file, a German language file and optionally a job file, builds the window on
 * that folder and replaces its wizard with a lambda that records each call and returns nextJob.
 * Tests call FormActivate and trigger the New, Open and Delete actions, then compare the job file
 * byte for byte with one built by jobFileOf, and check which message boxes ScriptedMessageBoxes
 * recorded. Further cases cover converting ten- and eleven-column job files, recording the release
 * in the settings, and refusing to write a job file that was damaged, unreadable or not yet read.
 */
#include "common/JobFileBytes.h"
#include "common/MainWindowWithState.h"
#include "common/ProgramFolder.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/jobs/JobRow.h"
#include "core/lang/Messages.h"
#include "gui/main/JobGrid.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include "common/FileSizeLimit.h"
#endif

namespace {

// Settings that already record release 110 and choose German, so a test starting from them expects
// no release conversion.
const QByteArray kSettings("\xEF\xBB\xBF[GENERAL]\r\nRel=110\r\nLanguage=DE\r\n\r\n[LANG]\r\nDE=Deutsch\r\n\r\n");
// The two German message texts that tests compare against shown box texts.
const QByteArray kLanguage("\xEF\xBB\xBF[MESSAGES]\r\nMsgAskDelEntry=Auftrag löschen?\r\n"
                           "MsgErrorJobFileNotLoaded=Auftragsdatei nicht gelesen.\r\n");

// The paths contain a folder name with a comma and a file name with a comma. This checks that a
// "column,row,text" line keeps a comma inside its text, both when written and when read back.
TrcTrans job(const QString& name)
{
    TrcTrans record;
    record.sProgName = name;
    record.sProgVersion = QStringLiteral("1.2");
    record.sLangSrc = QStringLiteral("de");
    record.sLangDest = QStringLiteral("en");
    record.sLangFileSrc = QStringLiteral("/home/user/lang,old/") + name + QStringLiteral(",de.lng");
    record.sLangFileDest = QStringLiteral("/home/user/lang,old/") + name + QStringLiteral("_en.lng");
    record.sEmptyRows = QStringLiteral("2");
    record.sTrenner = QStringLiteral("=");
    record.iEncoding = 4;
    return record;
}

// The cell lines of a job row: one line per non-empty cell.
QStringList rowLines(int row, const QStringList& cells)
{
    QStringList lines;
    for (int column = 0; column < cells.size(); ++column) {
        if (!cells.at(column).isEmpty())
            lines.append(QStringLiteral("%1,%2,%3").arg(column).arg(row).arg(cells.at(column)));
    }
    return lines;
}

QStringList storedRow(const TrcTrans& record, const QString& date)
{
    // Builds the row from a null date, then overwrites the stored-date cell with the given text.
    // This lets expectations use either a fixed old date or the date the grid actually shows.
    QStringList cells = jobRowCells(record, QDateTime());
    cells[kColStored] = date;
    return cells;
}

// A job file of the current layout holding these rows below the design header.
QByteArray jobFileOf(const QList<QStringList>& rows)
{
    // The first line holds 13 columns and the row count including the header row; two jobs give
    // "13,3". Job rows are numbered from 1 because row 0 is the header.
    QStringList lines{QStringLiteral("13,%1").arg(rows.size() + 1)};
    lines << designWidthLines() << designHeaderLines();
    for (int row = 0; row < rows.size(); ++row)
        lines << rowLines(row + 1, rows.at(row));
    return jobFileBytes(lines);
}

// A fixed date text well in the past, so a cell that differs from it shows the row was stored
// again.
const QString kOldDate = QStringLiteral("01.01.20 10:00:00");

// A stored date text is the date of some second of the store.
bool isStoreDate(const QString& text, const QDateTime& before, const QDateTime& after)
{
    // Stored dates have whole-second resolution, so each whole second from before (milliseconds
    // dropped) to after is tried. For instance, 10:00:00.700 to 10:00:01.100 tries 10:00:00 and
    // 10:00:01.
    for (QDateTime second = before.addMSecs(-before.time().msec()); second <= after; second = second.addSecs(1)) {
        if (text == jobDateText(second))
            return true;
    }
    return false;
}

QStringList gridColumn(const QTableWidget& grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts.append(jobCellText(grid, row, column));
    return texts;
}

// A program folder with the main window over it; the wizard is a stand-in
// that records its runs and hands back `nextJob` (an empty name: not stored).
class JobWindow
{
public:
    explicit JobWindow(const QByteArray& jobFile = QByteArray(), const QByteArray& settings = kSettings)
        : folder(false)
    {
        folder.writeFile(QStringLiteral("Data/the_zov.ini"), settings);
        folder.writeFile(QStringLiteral("Lang/the_zov_DE.lng"), kLanguage);
        // An empty argument writes no job file, so a test can start with none at all.
        if (!jobFile.isEmpty())
            folder.writeFile(QStringLiteral("Data/the_zov.grd"), jobFile);
        window = std::make_unique<MainWindowWithState>(folder.path());
        // The lambda reads nextJob and appends to wizardRuns of this JobWindow at call time, so a
        // test can set nextJob after construction and inspect the runs afterwards.
        window->runWizard = [this](bool isNew, const TrcTrans& opened, const QList<TrcTrans>& jobs) {
            QStringList jobNames;
            for (const TrcTrans& job : jobs)
                jobNames.append(job.sProgName + u' ' + job.sProgVersion);
            wizardRuns.append({isNew, opened.sProgName, jobNames});
            return nextJob;
        };
    }

    QByteArray jobFile() const { return folder.readFile(QStringLiteral("Data/the_zov.grd")); }
    QTableWidget& grid() const { return *window->asgTrans; }
    QString cell(int row, int column) const { return jobCellText(grid(), row, column); }

    struct WizardRun
    {
        bool isNew;
        QString selectedName; // of the job handed to the wizard
        QStringList jobNames; // name and release of every job handed over for reuse
    };

    // Members are built in declaration order, so the folder and the scripted boxes exist before
    // the window is created in the constructor body. The window is destroyed before both.
    ProgramFolder folder;
    ScriptedMessageBoxes boxes;
    std::unique_ptr<TfMainZOV> window;
    TrcTrans nextJob;
    QList<WizardRun> wizardRuns;
};

} // namespace

class TestJobList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstNewJobFillsTheEmptyRow()
    {
        JobWindow t;
        // Loading happens on FormActivate; with no job file, Open starts disabled.
        t.window->FormActivate();
        QVERIFY(!t.window->actOpen->isEnabled());
        t.nextJob = job(QStringLiteral("Alpha"));
        const QDateTime before = QDateTime::currentDateTime();
        t.window->actNew->trigger();
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(t.wizardRuns.size(), 1);
        QVERIFY(t.wizardRuns.first().isNew);
        QCOMPARE(t.grid().rowCount(), 1);
        const QString date = t.cell(0, kColStored);
        // The new row's stored date must be the date text of some second between the two clock
        // readings around the store.
        QVERIFY2(isStoreDate(date, before, after), qPrintable(date));
        // The whole file is compared, so the header count, design widths, design header and row
        // lines must all be exactly as jobFileOf builds them.
        QCOMPARE(t.jobFile(), jobFileOf({storedRow(job(QStringLiteral("Alpha")), date)}));
        QVERIFY(t.window->actOpen->isEnabled());
        QVERIFY(t.window->actDelete->isEnabled());
        // Updates are switched off during a store and must be on again afterwards.
        QVERIFY(t.grid().updatesEnabled());
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void furtherJobsAreAppended()
    {
        const QStringList alpha = storedRow(job(QStringLiteral("Alpha")), kOldDate);
        JobWindow t(jobFileOf({alpha}));
        t.window->FormActivate();
        t.nextJob = job(QStringLiteral("Beta"));
        t.window->actNew->trigger();
        QCOMPARE(t.grid().rowCount(), 2);
        // The new job is appended as row 2 with its own new date, and the first row is written
        // unchanged.
        QCOMPARE(t.jobFile(), jobFileOf({alpha, storedRow(job(QStringLiteral("Beta")), t.cell(1, kColStored))}));
        // The stored job is the selected one.
        QCOMPARE(selectedJobRow(t.grid()), 1);
    }

    void wizardWithoutStoringChangesNothing()
    {
        // nextJob keeps its default empty name, so the wizard runs but nothing is stored.
        JobWindow empty;
        empty.window->FormActivate();
        empty.window->actNew->trigger();
        QCOMPARE(empty.wizardRuns.size(), 1);
        // With nothing stored, no job file is created either.
        QVERIFY(!QFile::exists(empty.folder.jobFile()));

        const QByteArray file = jobFileOf({storedRow(job(QStringLiteral("Alpha")), kOldDate)});
        JobWindow t(file);
        t.window->FormActivate();
        t.window->actNew->trigger();
        // Neither a New nor an Open that stores nothing touches the existing file or the row's
        // date.
        t.window->actOpen->trigger();
        QCOMPARE(t.wizardRuns.size(), 2);
        QCOMPARE(t.jobFile(), file);
        QCOMPARE(t.cell(0, kColStored), kOldDate);
    }

    void openedJobIsStoredWithANewDate()
    {
        const QStringList alpha = storedRow(job(QStringLiteral("Alpha")), kOldDate);
        const QStringList beta = storedRow(job(QStringLiteral("Beta")), kOldDate);
        JobWindow t(jobFileOf({alpha, beta}));
        t.window->FormActivate();
        t.grid().selectRow(1);
        t.nextJob = job(QStringLiteral("Beta"));
        t.nextJob.sProgVersion = QStringLiteral("2.0");
        t.window->actOpen->trigger();

        QCOMPARE(t.wizardRuns.size(), 1);
        QVERIFY(!t.wizardRuns.first().isNew);
        QCOMPARE(t.wizardRuns.first().selectedName, QStringLiteral("Beta"));
        // Open hands the wizard the selected job by name and every job in the list, here both
        // rows.
        QCOMPARE(t.wizardRuns.first().jobNames.size(), 2);
        QVERIFY(t.wizardRuns.first().jobNames.first().startsWith(QStringLiteral("Alpha ")));
        const QString date = t.cell(1, kColStored);
        QVERIFY(date != kOldDate);
        // The record the wizard returns replaces the selected row with the new version and a new
        // date; the other row is written unchanged.
        QCOMPARE(t.jobFile(), jobFileOf({alpha, storedRow(t.nextJob, date)}));
    }

    void openAndDeleteUseTheTopmostSelectedRow()
    {
        const QList<QStringList> rows{storedRow(job(QStringLiteral("A")), kOldDate),
                                      storedRow(job(QStringLiteral("B")), kOldDate),
                                      storedRow(job(QStringLiteral("C")), kOldDate)};
        JobWindow t(jobFileOf(rows));
        t.window->FormActivate();
        t.grid().clearSelection();
        // Rows 1 and 2 are selected; both Open and Delete act on row 1 ("B") only.
        t.grid().setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, kColEncoding), true);
        t.window->actOpen->trigger();
        QCOMPARE(t.wizardRuns.first().selectedName, QStringLiteral("B"));

        t.window->actDelete->trigger();
        // Delete asks one confirmation, with the German text from the language file. No answer was
        // scripted here, and the row is deleted.
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown.first().kind, MessageKind::Confirmation);
        QCOMPARE(t.boxes.shown.first().text, QStringLiteral("Auftrag löschen?"));
        QCOMPARE(gridColumn(t.grid(), kColProgName), QStringList({"A", "C"}));
        QCOMPARE(t.jobFile(), jobFileOf({rows.at(0), rows.at(2)}));
    }

    void deleteAnsweredNoChangesNothing()
    {
        const QByteArray file = jobFileOf({storedRow(job(QStringLiteral("Alpha")), kOldDate)});
        JobWindow t(file);
        t.window->FormActivate();
        // Answering No to the confirmation leaves the grid, the file and the Delete action as they
        // were.
        t.boxes.setNextAnswer(kIdNo);
        t.window->actDelete->trigger();
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.grid().rowCount(), 1);
        QCOMPARE(t.jobFile(), file);
        QVERIFY(t.window->actDelete->isEnabled());
    }

    void deletingTheOnlyJobLeavesTheHeaderRow()
    {
        JobWindow t(jobFileOf({storedRow(job(QStringLiteral("Alpha")), kOldDate)}));
        t.window->FormActivate();
        t.window->actDelete->trigger();
        QCOMPARE(t.grid().rowCount(), 0);
        // With no job rows left, the file still holds the "13,1" count line, the design widths and
        // the design header.
        QCOMPARE(t.jobFile(), jobFileBytes(QStringList{QStringLiteral("13,1")} << designWidthLines()
                                                                              << designHeaderLines()));
        QVERIFY(!t.window->actOpen->isEnabled());
        QVERIFY(!t.window->actDelete->isEnabled());
        // The header keeps the design header text of the name column.
        QCOMPARE(t.grid().horizontalHeaderItem(0)->text(), QStringLiteral("_Programm"));

        // With no job row, Enter and Open do nothing; a new job then becomes row 1.
        QTest::keyClick(&t.grid(), Qt::Key_Return);
        // Calls the open handler directly as well as pressing Enter, and neither reaches the
        // wizard with zero job rows.
        t.window->actOpenExecute();
        QVERIFY(t.wizardRuns.isEmpty());
        t.nextJob = job(QStringLiteral("Beta"));
        t.window->actNew->trigger();
        QCOMPARE(t.grid().rowCount(), 1);
        // The next New writes the job as row 1 under the kept header.
        QCOMPARE(t.jobFile(), jobFileOf({storedRow(t.nextJob, t.cell(0, kColStored))}));
    }

    void enterOpensOnlyAfterTheFirstActivation()
    {
        JobWindow t; // no job file: the design row, empty
        // Enter before the first FormActivate does not open anything.
        QTest::keyClick(&t.grid(), Qt::Key_Return);
        QVERIFY(t.wizardRuns.isEmpty());
        t.window->FormActivate();
        QTest::keyClick(&t.grid(), Qt::Key_Return);
        QCOMPARE(t.wizardRuns.size(), 1);
        // After activation, Enter opens the one empty design row as an existing job, not a new
        // one.
        QVERIFY(!t.wizardRuns.first().isNew);
        // Space is not an open key.
        QTest::keyClick(&t.grid(), Qt::Key_Space);
        QCOMPARE(t.wizardRuns.size(), 1);
    }

    void doubleClickOpensTheJob()
    {
        JobWindow t(jobFileOf({storedRow(job(QStringLiteral("A")), kOldDate),
                               storedRow(job(QStringLiteral("B")), kOldDate)}));
        // The window is shown so that visualRect gives real screen positions for the clicks.
        t.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        t.window->FormActivate();
        const QRect cell = t.grid().visualRect(t.grid().model()->index(1, 0));
        // The single click selects row 1 first, so the double-click that follows opens job B.
        QTest::mouseClick(t.grid().viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(t.grid().viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(t.wizardRuns.size(), 1);
        QCOMPARE(t.wizardRuns.first().selectedName, QStringLiteral("B"));
    }

    void actionRule_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("enabled");
        const QStringList named = storedRow(job(QStringLiteral("A")), kOldDate);
        QStringList unnamed = named;
        unnamed[kColProgName].clear();
        QTest::newRow("no job file") << QByteArray() << false;
        QTest::newRow("one job") << jobFileOf({named}) << true;
        QTest::newRow("header row alone") << jobFileOf({}) << false;
        QTest::newRow("first job row without a name") << jobFileOf({unnamed, named}) << false;
    }

    void actionRule()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, enabled);
        JobWindow t(file);
        t.window->FormActivate();
        QCOMPARE(t.window->actOpen->isEnabled(), enabled);
        QCOMPARE(t.window->actDelete->isEnabled(), enabled);
    }

    void sortedOrderIsWhatTheNextStoreWrites()
    {
        const QStringList b = storedRow(job(QStringLiteral("b")), kOldDate);
        const QStringList c = storedRow(job(QStringLiteral("C")), kOldDate);
        const QStringList a = storedRow(job(QStringLiteral("a")), kOldDate);
        QByteArray stored;
        {
            JobWindow t(jobFileOf({b, c, a}));
            t.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
            t.window->FormActivate();
            QHeaderView* header = t.grid().horizontalHeader();
            // Clicks inside section 0, the name column, sorting it ascending without regard to
            // case: a, b, C.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
            QCOMPARE(gridColumn(t.grid(), kColProgName), QStringList({"a", "b", "C"}));
            t.nextJob = job(QStringLiteral("B2"));
            t.window->actNew->trigger();
            stored = t.jobFile();
            // The next store writes the rows in their shown, sorted order and appends the new job
            // as row 4.
            QCOMPARE(stored, jobFileOf({a, b, c, storedRow(t.nextJob, t.cell(3, kColStored))}));
        }
        // The next start shows that order.
        ProgramFolder folder(false);
        folder.writeFile(QStringLiteral("Data/the_zov.grd"), stored);
        // A new window over a folder holding only that file shows the same order. The path cell
        // with commas reads back unchanged.
        MainWindowWithState restarted(folder.path());
        restarted.FormActivate();
        QCOMPARE(gridColumn(*restarted.asgTrans, kColProgName), QStringList({"a", "b", "C", "B2"}));
        QCOMPARE(jobCellText(*restarted.asgTrans, 0, kColLangFileSrc), job(QStringLiteral("a")).sLangFileSrc);
    }

    void columnWidthsAreStoredAndRestored()
    {
        JobWindow t(jobFileOf({storedRow(job(QStringLiteral("A")), kOldDate)}));
        t.window->FormActivate();
        // Widens the source-path column; the new width reaches the file only with the next store,
        // here an Open.
        t.grid().setColumnWidth(kColLangFileSrc, 300);
        t.nextJob = job(QStringLiteral("A"));
        t.window->actOpen->trigger();
        // The stored width line reads "cw 5,300". The first two bytes of the encoded expected line
        // are dropped before the search.
        QVERIFY(t.jobFile().contains(jobFileBytes({QStringLiteral("cw 5,300")}).mid(2)));

        MainWindowWithState restarted(t.folder.path());
        // Before FormActivate the new window shows the design width; the stored width is applied
        // only when activation loads the file.
        QCOMPARE(restarted.asgTrans->columnWidth(kColLangFileSrc), kDesignWidthOfColumn5);
        restarted.FormActivate();
        QCOMPARE(restarted.asgTrans->columnWidth(kColLangFileSrc), 300);
    }

    void tenColumnFileIsConvertedOnce()
    {
        // Settings from before release 110: no Rel entry, other sections that must stay.
        const QByteArray settings("\xEF\xBB\xBF[GENERAL]\r\nLanguage=DE\r\n\r\n[LANG]\r\nDE=Deutsch\r\nEN=English\r\n\r\n"
                                  "[TRANSPROGS]\r\n1=Alpha\r\n\r\n");
        // A ten-column file: "10,2", ten width lines, ten header lines and one job row.
        QStringList oldLines{QStringLiteral("10,2")};
        oldLines << designWidthLines().mid(0, 10) << designHeaderLines().mid(0, 10);
        QStringList oldRow = storedRow(job(QStringLiteral("Alpha")), kOldDate).mid(0, 10);
        oldLines << rowLines(1, oldRow);
        JobWindow t(jobFileBytes(oldLines), settings);
        t.window->FormActivate();

        // The grid shows all columns, and the added encoding column is empty in both header and
        // cell.
        QCOMPARE(t.grid().columnCount(), kJobColumnCount);
        QCOMPARE(t.grid().horizontalHeaderItem(kColEncoding)->text(), QString());
        QCOMPARE(t.cell(0, kColEncoding), QString());
        QCOMPARE(t.cell(0, kColStart), oldRow.at(kColStart));
        QStringList newLines{QStringLiteral("13,2")};
        newLines << designWidthLines().mid(0, 10) << QStringLiteral("cw 10,64") << QStringLiteral("cw 11,64")
                 << QStringLiteral("cw 12,64")
                 << designHeaderLines().mid(0, 10) << rowLines(1, oldRow);
        // Conversion rewrites the file at once with count "13,2" and width lines of 64 for columns
        // 10 to 12. Header and row lines are left as they were, since empty cells get no line.
        QCOMPARE(t.jobFile(), jobFileBytes(newLines));
        // The release is added to the general section after Language, a Greek language entry is
        // appended to the language section, and the other section is kept.
        QCOMPARE(t.folder.readFile(QStringLiteral("Data/the_zov.ini")),
                 QByteArray("\xEF\xBB\xBF[GENERAL]\r\nLanguage=DE\r\nRel=110\r\n\r\n"
                            "[LANG]\r\nDE=Deutsch\r\nEN=English\r\nEL=Ελληνική\r\n\r\n[TRANSPROGS]\r\n1=Alpha\r\n\r\n"));
        // The window's language list stays the one read at start, without the entry just added to
        // the file.
        QCOMPARE(t.window->state().slLang, QStringList({"DE=Deutsch", "EN=English"}));

        // Later stores of the same run keep the thirteen columns.
        t.nextJob = job(QStringLiteral("Beta"));
        t.window->actNew->trigger();
        QCOMPARE(t.grid().columnCount(), kJobColumnCount);
        // Later stores keep the thirteen-column count, here "13,3" for two jobs and the header.
        QVERIFY(t.jobFile().startsWith(jobFileBytes({QStringLiteral("13,3")})));
        QVERIFY(t.boxes.shown.isEmpty());
    }

    void currentLayoutIsNeverConverted()
    {
        // No Rel entry and no job file yet: the first stored file is already current.
        const QByteArray settings("\xEF\xBB\xBF[GENERAL]\r\nLanguage=DE\r\n\r\n");
        JobWindow t(QByteArray(), settings);
        t.window->FormActivate();
        t.nextJob = job(QStringLiteral("Alpha"));
        t.window->actNew->trigger();
        // No conversion runs: the grid already has every column and the first store writes the
        // current layout.
        QCOMPARE(t.grid().columnCount(), kJobColumnCount);
        QCOMPARE(t.jobFile(), jobFileOf({storedRow(t.nextJob, t.cell(0, kColStored))}));
        // The release is recorded once, so that it stops counting as pending and Greek is offered.
        const QByteArray recorded("\xEF\xBB\xBF[GENERAL]\r\nLanguage=DE\r\nRel=110\r\n\r\n[LANG]\r\nEL=Ελληνική\r\n\r\n");
        // A settings file with no language section gains one holding only the Greek entry.
        QCOMPARE(t.folder.readFile(QStringLiteral("Data/the_zov.ini")), recorded);
        t.nextJob = job(QStringLiteral("Beta"));
        t.window->actNew->trigger();
        // A second store in the same run leaves the settings exactly as the first one recorded
        // them.
        QCOMPARE(t.folder.readFile(QStringLiteral("Data/the_zov.ini")), recorded);

        JobWindow again(t.jobFile(), settings);
        again.window->FormActivate();
        QCOMPARE(again.grid().columnCount(), kJobColumnCount);
        // Activating over the stored file with the old settings again changes nothing in the job
        // file.
        QCOMPARE(again.jobFile(), t.jobFile());
    }

    // A job list from before the choice of translators: eleven columns. It
    // gets the translator and the line-break columns.
    void elevenColumnFileGetsTheTranslatorColumn()
    {
        QStringList oldLines{QStringLiteral("11,2")};
        oldLines << designWidthLines().mid(0, 11) << designHeaderLines().mid(0, 11);
        const QStringList oldRow = storedRow(job(QStringLiteral("Alpha")), kOldDate).mid(0, 11);
        oldLines << rowLines(1, oldRow);
        const QByteArray oldFile = jobFileBytes(oldLines);
        JobWindow t(oldFile);
        t.window->FormActivate();
        QCOMPARE(t.grid().columnCount(), kJobColumnCount);
        // The row reads back with two empty cells appended, one for each column the old file
        // lacks.
        QCOMPARE(jobRowTexts(t.grid(), 0), oldRow + QStringList({QString(), QString()}));
        QCOMPARE(t.jobFile(), oldFile); // reading alone changes nothing

        // The next store writes the translator column.
        t.nextJob = job(QStringLiteral("Alpha"));
        t.nextJob.sTranslator = QStringLiteral("DeepL Translator");
        t.window->actOpen->trigger();
        QCOMPARE(t.wizardRuns.size(), 1);
        QCOMPARE(t.cell(0, kColTranslator), QStringLiteral("DeepL Translator"));
        QCOMPARE(t.cell(0, kColEncoding), oldRow.at(kColEncoding));
        QStringList newLines{QStringLiteral("13,2")};
        newLines << designWidthLines().mid(0, 11) << QStringLiteral("cw 11,64") << QStringLiteral("cw 12,64")
                 << designHeaderLines().mid(0, 11)
                 << rowLines(1, storedRow(t.nextJob, t.cell(0, kColStored)));
        // The store writes count "13,2" and widths of 64 for columns 11 and 12. Only the eleven
        // old header lines are written, and the row now has a line for the translator cell.
        QCOMPARE(t.jobFile(), jobFileBytes(newLines));

        JobWindow restarted(t.jobFile());
        restarted.window->FormActivate();
        // A restarted window reads the translator back into the job record.
        QCOMPARE(jobFromRowCells(jobRowTexts(restarted.grid(), 0)).sTranslator, QStringLiteral("DeepL Translator"));
    }

    void currentLayoutWithAnOldReleaseIsRecordedAtStart()
    {
        const QByteArray settings("\xEF\xBB\xBF[GENERAL]\r\nRel=100\r\n\r\n[LANG]\r\nDE=Deutsch\r\n\r\n");
        const QByteArray jobs = jobFileOf({storedRow(job(QStringLiteral("Alpha")), kOldDate)});
        JobWindow t(jobs, settings);
        t.window->FormActivate();
        // An old release with an already current job file is recorded on FormActivate alone,
        // before any store, and the Greek entry is added to the language section.
        QCOMPARE(t.folder.readFile(QStringLiteral("Data/the_zov.ini")),
                 QByteArray("\xEF\xBB\xBF[GENERAL]\r\nRel=110\r\n\r\n[LANG]\r\nDE=Deutsch\r\nEL=Ελληνική\r\n\r\n"));
        // The job file itself is left untouched and no box is shown.
        QCOMPARE(t.jobFile(), jobs);
        QVERIFY(t.boxes.shown.isEmpty());
    }

    // A size line no sound file has would make the program take gigabytes at
    // every start: the file is reported as damaged and never written over.
    void damagedJobFileIsReportedAndKept()
    {
        // The size line claims 400000000 rows; the message must quote that line.
        const QByteArray damaged = jobFileBytes({QStringLiteral("11,400000000"), QStringLiteral("0,1,Alpha")});
        JobWindow t(damaged);
        t.window->FormActivate();
        QCOMPARE(t.boxes.shown.size(), 1);
        QVERIFY2(t.boxes.shown.first().text.contains(QStringLiteral("11,400000000")),
                 qPrintable(t.boxes.shown.first().text));
        t.nextJob = job(QStringLiteral("Beta"));
        t.window->actNew->trigger();
        // A store after the report leaves the damaged file byte for byte.
        QCOMPARE(t.jobFile(), damaged);
    }

    void unreadableJobFileAtStartIsNeverOverwritten()
    {
        JobWindow t;
        // A directory at the job file's path exists but cannot be read as a file.
        QVERIFY(QDir().mkpath(t.folder.jobFile())); // exists, but cannot be read as a file
        t.window->FormActivate();
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown.first().kind, MessageKind::Error);
        // The error box names the path with the platform's separators.
        QVERIFY(t.boxes.shown.first().text.contains(QDir::toNativeSeparators(t.folder.jobFile())));
        // The failed load leaves the first activation pending.
        QVERIFY(t.window->firstActivationPending());
        QVERIFY(t.grid().updatesEnabled());

        // Coming back from the error box does not load again at once.
        t.window->FormActivate();
        // Reactivating right after the error box does not load again, so the box is not shown
        // twice.
        QCOMPARE(t.boxes.shown.size(), 1);

        t.nextJob = job(QStringLiteral("Alpha"));
        t.window->actNew->trigger();
        QCOMPARE(t.boxes.shown.size(), 2);
        // A store while nothing was loaded is refused with the German "not loaded" message, and
        // the directory stays in place.
        QCOMPARE(t.boxes.shown.last().text, QStringLiteral("Auftragsdatei nicht gelesen."));
        QVERIFY(QFileInfo(t.folder.jobFile()).isDir());

        // A later activation loads again, and then stores go through.
        QVERIFY(QDir(t.folder.jobFile()).removeRecursively());
        const QByteArray file = jobFileOf({storedRow(job(QStringLiteral("Beta")), kOldDate)});
        t.folder.writeFile(QStringLiteral("Data/the_zov.grd"), file);
        // Once a readable file is there, the next activation loads it and clears the pending
        // state.
        t.window->FormActivate();
        QVERIFY(!t.window->firstActivationPending());
        QCOMPARE(gridColumn(t.grid(), kColProgName), QStringList{QStringLiteral("Beta")});
        // nextJob is still Alpha from before, and this store goes through with no new box.
        t.window->actNew->trigger();
        QCOMPARE(t.grid().rowCount(), 2);
        QCOMPARE(t.boxes.shown.size(), 2);
    }

    void storeBeforeTheJobFileWasReadIsRefused()
    {
        const QByteArray file = jobFileOf({storedRow(job(QStringLiteral("A")), kOldDate),
                                           storedRow(job(QStringLiteral("B")), kOldDate)});
        JobWindow t(file);
        t.nextJob = job(QStringLiteral("C"));
        // Storing before any FormActivate has read the file is refused with the same message, and
        // the file keeps both rows.
        t.window->actNew->trigger();
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown.first().text, QStringLiteral("Auftragsdatei nicht gelesen."));
        QCOMPARE(t.jobFile(), file);
        QVERIFY(t.grid().updatesEnabled());
    }

    void failedSaveKeepsFileAndGridUsable()
    {
        const QByteArray file = jobFileOf({storedRow(job(QStringLiteral("A")), kOldDate)});
        JobWindow t(file);
        t.window->FormActivate();
        // Removing the Data folder makes the next write of the job file fail.
        QVERIFY(QDir(t.folder.path() + QStringLiteral("Data")).removeRecursively());
        t.nextJob = job(QStringLiteral("B"));
        t.window->actNew->trigger();
        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown.first().kind, MessageKind::Error);
        QVERIFY(t.boxes.shown.first().text.contains(QStringLiteral("the_zov.grd")));
        QVERIFY(t.grid().updatesEnabled());
        // The grid keeps the new row although the file write failed, and New stays enabled.
        QCOMPARE(t.grid().rowCount(), 2); // the grid keeps the change
        QVERIFY(t.window->actNew->isEnabled());

        QVERIFY(QDir().mkpath(t.folder.path() + QStringLiteral("Data")));
        t.nextJob = job(QStringLiteral("C"));
        t.window->actNew->trigger();
        QCOMPARE(gridColumn(t.grid(), kColProgName), QStringList({"A", "B", "C"}));
        // Once the folder is back, the next store writes every row, including the one whose write
        // failed: "13,4" for three jobs and the header.
        QVERIFY(t.jobFile().startsWith(jobFileBytes({QStringLiteral("13,4")})));
    }

#ifdef Q_OS_UNIX
    void saveCutShortLeavesThePreviousFile()
    {
        QList<QStringList> rows;
        for (const char* name : {"A", "B", "C"})
            rows.append(storedRow(job(QLatin1String(name)), kOldDate));
        const QByteArray file = jobFileOf(rows);
        JobWindow t(file);
        t.window->FormActivate();
        t.nextJob = job(QStringLiteral("D"));

        // Writes beyond the size limit fail part way, as on a full disk.
        {
            // Limits file size to the old file plus 16 bytes. The file with a fourth row needs
            // more, so the write fails part way for as long as the limit object lives.
            FileSizeLimit limit(file.size() + 16);
            t.window->actNew->trigger();
        }

        QCOMPARE(t.boxes.shown.size(), 1);
        QCOMPARE(t.boxes.shown.first().kind, MessageKind::Error);
        // The previous file is still there in full after the failed write, an error box was shown,
        // and the grid's updates are back on.
        QCOMPARE(t.jobFile(), file);
        QVERIFY(t.grid().updatesEnabled());
    }
#endif

    void deliveredLanguageFilesExplainTheRefusal_data()
    {
        // Each shipped language file named by this code must carry the "not loaded" message.
        QTest::addColumn<QString>("code");
        QTest::newRow("DE") << "DE";
        QTest::newRow("EN") << "EN";
    }

    void deliveredLanguageFilesExplainTheRefusal()
    {
        QFETCH(QString, code);
        const MessageLookup lookup =
            lookupLngMessage(QStringLiteral("MsgErrorJobFileNotLoaded"),
                             resourcePath(QStringLiteral("Lang/the_zov_") + code + QStringLiteral(".lng")));
        // The lookup must find valid parameters and no failure, and the text must contain the
        // checked word.
        QVERIFY(!lookup.invalidParameters && !lookup.failure.failed());
        QVERIFY(lookup.text.contains(QStringLiteral("Zovanta")));
    }

private:
    // The width of column 5 in the design widths, which a window shows before FormActivate loads
    // any stored width.
    static constexpr int kDesignWidthOfColumn5 = 61;
};

// Builds the test application and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestJobList)
#include "tst_joblist.moc"
