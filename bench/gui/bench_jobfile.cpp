// How long the job list's save-and-reload cycle takes with 10,000 jobs,
// against writing and reading the same bytes with QFile in the same run.
#include "core/app/ProgramState.h"
#include "core/jobs/JobFile.h"
#include "gui/lang/FailureTexts.h"
#include "gui/main/JobGrid.h"
#include "gui/main/MainWindow.h"

#include "common/MedianTime.h"
#include "common/SampleJobs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Also fixes the row count checked at the end: the grid must hold kJobs plus one new job per timed
// store run.
constexpr int kJobs = 10000;
constexpr int kRuns = 5;
// Length of the pause timed on its own below and subtracted from the main window's store cycle.
constexpr double kPauseMs = 100.0;

// Prints a figure with its ratio to the baseline; the baseline row passes itself twice and so
// always shows 1.0x.
void report(const char* what, double ms, double baselineMs)
{
    std::printf("%-58s %8.1f ms  %6.1fx baseline\n", what, ms, ms / baselineMs);
}

// Ends the process with status 1, so no figures are printed after any failed step.
void fail(const QString& error)
{
    std::fprintf(stderr, "%s\n", qPrintable(error));
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    // The job file lies in Data under the temporary folder, which ProgramState is later given as
    // its program folder.
    const QString path = dir.filePath(QStringLiteral("Data/the_zov.grd"));
    const JobTable table = sampleJobTable(kJobs);
    FileFailure failure;
    JobFileProblem problem;
    // Written once before any timing so that the baseline copies exactly the bytes this job file
    // format produces.
    if (!writeJobFile(path, table, &failure))
        fail(fileFailureText(failure, QString()));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    std::printf("Job file with %d jobs: %.2f MB, median of %d runs\n\n", kJobs, bytes.size() / 1e6, kRuns);

    const QString copy = dir.filePath(QStringLiteral("copy.grd"));
    // Writes and reads copy.grd, not the job file, so the job file is left as written.
    const double baseline = medianMs(kRuns, [&] {
        QFile out(copy);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.close();
        QFile in(copy);
        in.open(QIODevice::ReadOnly);
        if (in.readAll().size() != bytes.size())
            fail(QStringLiteral("short read"));
    });
    report("baseline: QFile write + read of the same bytes", baseline, baseline);

    // Each run writes the table and reads it back into a new JobTable; any result other than
    // JobFileRead::Read ends the benchmark.
    report("job file: write (atomic) + read into a table", medianMs(kRuns, [&] {
               JobTable loaded;
               if (!writeJobFile(path, table, &failure))
                   fail(fileFailureText(failure, QString()));
               if (readJobFile(path, loaded, &problem) != JobFileRead::Read)
                   fail(jobFileProblemText(problem, path, QString()));
           }),
           baseline);

    QTableWidget grid;
    JobGrid jobs(&grid);
    jobs.show(table);
    report("grid: save + reload as the cycle does, no pause", medianMs(kRuns, [&] {
               const RepaintSuspension repaint(&grid);
               if (!writeJobFile(path, jobs.table(), &failure))
                   fail(fileFailureText(failure, QString()));
               JobTable loaded = jobs.table();
               if (readJobFile(path, loaded, &problem) != JobFileRead::Read)
                   fail(jobFileProblemText(problem, path, QString()));
               jobs.show(loaded);
           }),
           baseline);

    // The main window's whole store cycle for a new job, less the pause
    // before reading back, measured on its own.
    const double pauseMs = medianMs(kRuns, [] {
        // A nested event loop that the single-shot timer quits after kPauseMs; user input is
        // excluded while it waits.
        QEventLoop pause;
        QTimer::singleShot(int(kPauseMs), &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    });
    // Rewrites the job file from the sample table so that the main window starts from exactly
    // kJobs jobs.
    if (!writeJobFile(path, table, &failure))
        fail(fileFailureText(failure, QString()));
    ProgramState state(dir.path());
    TfMainZOV window(state);
    window.FormActivate();
    // The wizard lambda returns sampleJob(10001), then 10002 and so on, so each stored job differs
    // from the rows already there.
    int next = kJobs;
    window.runWizard = [&](bool, const TrcTrans&, const QList<TrcTrans>&) { return sampleJob(++next); };
    const double storeMs = medianMs(kRuns, [&] { window.actNewExecute(); });
    std::printf("\nmain window: new job stored, whole cycle: %.1f ms, of which the pause: %.1f ms\n", storeMs,
                pauseMs);
    // With a 140 ms cycle and a 100 ms pause, for example, this row reports 40 ms against the
    // baseline.
    report("main window: new job stored, pause excluded", storeMs - pauseMs, baseline);
    if (window.asgTrans->rowCount() != kJobs + kRuns)
        fail(QStringLiteral("the jobs were not stored"));
    return 0;
}
