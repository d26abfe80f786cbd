/*
 * Tests JobFileStore against real files in a temporary folder. Each case writes a settings file
 * and, if given, a job file, builds a store over both paths, calls load and save, and compares the
 * bytes left on disk. setConversionPending tells load whether the conversion to release 110 is
 * still due; load then widens old layouts and may write the job file and the release settings
 * back. Save writes only after this store's load has read the job file or found it missing, so
 * load must come before save.
 */
#include "common/JobFileBytes.h"
#include "core/jobs/JobFileStore.h"
#include "core/jobs/JobRow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Settings with release 100 and nothing else. Files writes these by default, and tests compare
// against them to show that the settings file was left alone.
const QByteArray kOldSettings("[GENERAL]\r\nRel=100\r\n");
// The exact bytes expected once the conversion is recorded: Rel raised to 110 and a [LANG] section
// added, with CR LF lines and a blank line after each section.
const QByteArray kRecordedSettings("[GENERAL]\r\nRel=110\r\n\r\n[LANG]\r\nEL=Ελληνική\r\n\r\n");

// A job file with the first `columns` columns of the design header and one job row.
QByteArray jobFileWithColumns(int columns)
{
    // The first line holds the column count and a row count of 2, for the header row and one job
    // row. Width and header lines follow, cut to the first `columns` entries of the design layout.
    // The cell line for column 3 then reads "3,1,cell 3".
    QStringList lines{QStringLiteral("%1,2").arg(columns)};
    lines << designWidthLines().mid(0, columns) << designHeaderLines().mid(0, columns);
    for (int column = 0; column < columns; ++column)
        lines << QStringLiteral("%1,1,cell %1").arg(column);
    return jobFileBytes(lines);
}

// The cells of the job row of jobFileWithColumns.
QStringList rowCells(int columns)
{
    QStringList cells;
    for (int column = 0; column < columns; ++column)
        cells << QStringLiteral("cell %1").arg(column);
    return cells;
}

// A folder with a settings file and a job file, and the store over them.
class Files
{
public:
    // The settings file is always written, but the job file only when bytes are given, so the
    // default leaves the job file missing.
    explicit Files(const QByteArray& jobFile = QByteArray(), const QByteArray& settings = kOldSettings)
    {
        write(settingsPath(), settings);
        if (!jobFile.isEmpty())
            write(jobPath(), jobFile);
    }

    // Both files lie in the temporary folder, which is removed with the Files object, so each test
    // starts from an empty folder.
    QString jobPath() const { return dir.filePath(QStringLiteral("the_zov.grd")); }
    QString settingsPath() const { return dir.filePath(QStringLiteral("the_zov.ini")); }

    // On a failed open, QVERIFY records the failure and returns from this helper only, not from
    // the calling test.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A missing or unreadable file reads as empty bytes, so it compares equal only to an empty
    // expectation.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

} // namespace

class TestJobFileStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which layouts are brought up to date on loading, and what is written at once.
    void loadingBringsOldLayoutsUpToDate_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("loadedColumns");
        QTest::addColumn<bool>("jobFileRewritten");
        QTest::addColumn<bool>("releaseRecorded");
        // Across these rows, the release is recorded exactly when the conversion is pending. The
        // job file is rewritten only for ten columns with a pending conversion. Ten columns
        // without it load unchanged at 10, while 11 and 12 columns are widened in memory on every
        // load.
        QTest::newRow("before release 110") << 10 << true << int(kJobColumnCount) << true << true;
        QTest::newRow("ten columns, release current") << 10 << false << 10 << false << false;
        QTest::newRow("before the translators") << 11 << false << int(kJobColumnCount) << false << false;
        QTest::newRow("before the translators, old release") << 11 << true << int(kJobColumnCount) << false << true;
        QTest::newRow("before the line breaks") << 12 << false << int(kJobColumnCount) << false << false;
        QTest::newRow("before the line breaks, old release") << 12 << true << int(kJobColumnCount) << false << true;
        QTest::newRow("current layout, old release") << 13 << true << int(kJobColumnCount) << false << true;
        QTest::newRow("current") << 13 << false << int(kJobColumnCount) << false << false;
    }

    void loadingBringsOldLayoutsUpToDate()
    {
        QFETCH(int, columns);
        QFETCH(bool, pending);
        QFETCH(int, loadedColumns);
        QFETCH(bool, jobFileRewritten);
        QFETCH(bool, releaseRecorded);
        const QByteArray original = jobFileWithColumns(columns);
        Files files(original);
        JobFileStore store(files.jobPath(), files.settingsPath());
        // Must be set before load, which reads the flag to decide on the ten-column conversion.
        store.setConversionPending(pending);
        JobTable table;

        const JobFileLoad load = store.load(table);
        QCOMPARE(load.read, JobFileRead::Read);
        // On failure, prints the failed file's path and any damaged size line, to show which part
        // broke.
        QVERIFY2(load.ok(), qPrintable(load.problem.failure.path + load.problem.damagedSizeLine));
        QCOMPARE(table.columnCount(), loadedColumns);
        // Two rows: the header row and the single job row from jobFileWithColumns.
        QCOMPARE(table.rowCount(), 2);
        // The columns come in empty after the others, which keep their places.
        QStringList expected = rowCells(columns);
        // Added columns come in empty, so the expected row is padded with empty cells up to the
        // loaded width.
        while (expected.size() < loadedColumns)
            expected << QString();
        QCOMPARE(table.row(1), expected);
        // Builds the expected rewritten bytes from the loaded table. SkipEmptyParts drops the
        // empty piece after the final CR LF before jobFileBytes encodes the lines again.
        const QByteArray written = jobFileBytes(jobFileText(table).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
        QCOMPARE(Files::read(files.jobPath()), jobFileRewritten ? written : original);
        QCOMPARE(Files::read(files.settingsPath()), releaseRecorded ? kRecordedSettings : kOldSettings);
    }

    // A successful conversion clears the pending state of this store, so a second load in the same
    // run keeps a ten-column file at ten columns.
    void conversionIsDoneOnceARun()
    {
        Files files(jobFileWithColumns(10));
        JobFileStore store(files.jobPath(), files.settingsPath());
        store.setConversionPending(true);
        JobTable table;
        QVERIFY(store.load(table).ok());
        QCOMPARE(table.columnCount(), kJobColumnCount);

        // Whatever comes back later in the run is taken as it is.
        Files::write(files.jobPath(), jobFileWithColumns(10));
        JobTable again;
        QVERIFY(store.load(again).ok());
        QCOMPARE(again.columnCount(), 10);
    }

    // The settings file cannot be written: the jobs are shown converted, the
    // job file stays as it was, and the next load tries again.
    void unrecordedConversionKeepsTheJobFile()
    {
        const QByteArray original = jobFileWithColumns(10);
        Files files(original);
        // The folder "missing" does not exist yet, so writing the settings fails.
        const QString unwritable = files.dir.filePath(QStringLiteral("missing/the_zov.ini"));
        JobFileStore store(files.jobPath(), unwritable);
        store.setConversionPending(true);
        JobTable table;

        const JobFileLoad load = store.load(table);
        QCOMPARE(load.read, JobFileRead::Read);
        // The load counts as read but not ok: the table holds the converted jobs, while the
        // problem names the failed settings write.
        QVERIFY(!load.ok());
        QCOMPARE(load.problem.failure.action, FileAction::Write);
        QCOMPARE(load.problem.failure.kind, FileKind::SettingsFile);
        QCOMPARE(load.problem.failure.path, unwritable);
        QCOMPARE(table.columnCount(), kJobColumnCount);
        // With the settings write failed, the job file is left byte for byte as it was.
        QCOMPARE(Files::read(files.jobPath()), original);

        // Creating the folder lets the next load record the release. The conversion is still
        // pending, so this time the job file is rewritten with the "13,2" size line.
        QVERIFY(QDir(files.dir.path()).mkdir(QStringLiteral("missing")));
        JobTable again;
        QVERIFY(store.load(again).ok());
        QCOMPARE(again.columnCount(), kJobColumnCount);
        QVERIFY(Files::read(files.jobPath()).startsWith(jobFileBytes({QStringLiteral("13,2")})));
    }

    void missingJobFileIsNoFailureAndCanBeWritten()
    {
        Files files; // no job file
        JobFileStore store(files.jobPath(), files.settingsPath());
        // Even with a conversion pending, a missing job file leaves the given table and the
        // settings file untouched.
        store.setConversionPending(true);
        JobTable table(kJobColumnCount, 2);
        table.setCell(0, 1, QStringLiteral("kept"));

        const JobFileLoad load = store.load(table);
        QCOMPARE(load.read, JobFileRead::Missing);
        QVERIFY(load.ok());
        QCOMPARE(table.cell(0, 1), QStringLiteral("kept"));
        QCOMPARE(Files::read(files.settingsPath()), kOldSettings);

        FileFailure failure;
        // Unlike a failed load, a Missing result lets save go ahead and write the current layout.
        QCOMPARE(store.save(table, &failure), JobFileSave::Saved);
        QVERIFY(Files::read(files.jobPath()).startsWith(jobFileBytes({QStringLiteral("13,2")})));
    }

    // Writing over a job file that was never read would lose its jobs.
    void jobFileNeverReadIsNotWrittenOver_data()
    {
        QTest::addColumn<bool>("tryToLoad");
        QTest::newRow("not loaded yet") << false;
        QTest::newRow("loading failed") << true;
    }

    void jobFileNeverReadIsNotWrittenOver()
    {
        QFETCH(bool, tryToLoad);
        // A job file whose size line load rejects as damaged; load reports that line back verbatim
        // in damagedSizeLine.
        const QByteArray damaged = jobFileBytes({QStringLiteral("12,400000000"), QStringLiteral("0,1,Alpha")});
        Files files(damaged);
        JobFileStore store(files.jobPath(), files.settingsPath());
        JobTable table(kJobColumnCount, 2);
        if (tryToLoad) {
            const JobFileLoad load = store.load(table);
            QCOMPARE(load.read, JobFileRead::Failed);
            QVERIFY(!load.ok());
            QCOMPARE(load.problem.damagedSizeLine, QStringLiteral("12,400000000"));
        }
        FileFailure failure;
        // Both with no load and after a failed load, save refuses with NotRead, and the damaged
        // bytes stay on disk.
        QCOMPARE(store.save(table, &failure), JobFileSave::NotRead);
        QCOMPARE(Files::read(files.jobPath()), damaged);
    }

    // What one run stores, the next run loads as it was, whatever its shape.
    void storedJobListLoadsBackInTheNextRun_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("jobRows"); // rows holding a job; every other row below the header is empty
        QTest::newRow("header row alone") << 1 << QList<int>{};
        QTest::newRow("header and the empty row of a new grid") << 2 << QList<int>{};
        QTest::newRow("one job") << 2 << QList<int>{1};
        QTest::newRow("empty rows between and after jobs") << 60 << QList<int>{2, 4};
    }

    void storedJobListLoadsBackInTheNextRun()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, jobRows);
        // Row 0 gets header texts and each listed row gets full job cells. All other rows stay
        // empty, and the round trip must keep them, trailing ones included.
        JobTable table(kJobColumnCount, rows);
        for (int column = 0; column < kJobColumnCount; ++column)
            table.setCell(column, 0, QStringLiteral("Column %1").arg(column));
        for (const int row : jobRows)
            table.setRow(row, rowCells(kJobColumnCount));
        Files files;
        {
            // The first store lives in its own block, so it is destroyed before the second store
            // loads, as one run ending before the next.
            JobFileStore store(files.jobPath(), files.settingsPath());
            JobTable none;
            // A load that finds no file comes first, because save refuses a job file that was
            // never read.
            QCOMPARE(store.load(none).read, JobFileRead::Missing);
            FileFailure failure;
            QCOMPARE(store.save(table, &failure), JobFileSave::Saved);
        }
        JobFileStore nextRun(files.jobPath(), files.settingsPath());
        JobTable loaded;
        const JobFileLoad load = nextRun.load(loaded);
        QCOMPARE(load.read, JobFileRead::Read);
        QVERIFY2(load.ok(), qPrintable(load.problem.damagedSizeLine));
        // Row counts must match exactly. For example, with 60 rows and jobs only in rows 2 and 4,
        // the 55 empty rows after row 4 must survive.
        QCOMPARE(loaded.rowCount(), rows);
        for (int row = 0; row < rows; ++row)
            QCOMPARE(loaded.row(row), table.row(row));
    }

    void failedWriteTellsWhy()
    {
        Files files; // no job file
        // The job file's folder does not exist, so save fails and reports NoFolder with this path.
        const QString path = files.dir.filePath(QStringLiteral("missing/the_zov.grd"));
        JobFileStore store(path, files.settingsPath());
        JobTable table;
        QCOMPARE(store.load(table).read, JobFileRead::Missing);
        FileFailure failure;
        QCOMPARE(store.save(table, &failure), JobFileSave::Failed);
        QCOMPARE(failure.reason, FailureReason::NoFolder);
        QCOMPARE(failure.path, path);
    }
};

// Runs with a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestJobFileStore)
#include "tst_jobfilestore.moc"
