// Start-up time: from starting the process to the first paint of the main
// window showing a job list of 1,000 jobs, against a minimal Qt Widgets window
// with one table (zovanta-bench-minimal-window), both started as processes on
// the offscreen platform, alternately, in the same run.
//
// The program is started the way main() starts it, from this executable with
// the arguments --program FOLDER JOBS, so that it loads the same libraries.
// The program with an empty job list shows what the job list itself costs.
#include "core/app/ProgramState.h"
#include "core/jobs/JobFile.h"
#include "gui/lang/FailureTexts.h"
#include "gui/main/ImageModule.h"
#include "gui/main/MainWindow.h"

#include "common/FirstPaint.h"
#include "common/SampleJobs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kJobs = 1000;
constexpr int kRuns = 21; // single starts vary by a quarter on a shared machine

void fail(const QString& error)
{
    std::fprintf(stderr, "%s\n", qPrintable(error));
    std::exit(1);
}

// The program as main() starts it, in `folder`, until its first paint with `jobs` jobs.
int runProgram(int argc, char* argv[], const QString& folder, int jobs)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zovanta"));
    TdmImg24Icons images;
    dmImg24Icons = &images;
    ProgramState state(folder);
    TfMainZOV mainWindow(state);
    FirstPaintReport report(&mainWindow, [&mainWindow, jobs] { return mainWindow.asgTrans->rowCount() >= jobs; });
    mainWindow.show();
    return application.exec();
}

// A program folder with the delivered settings and language files and a job file of `jobs` jobs.
void prepareFolder(const QString& folder, const QString& deliveredFolder, int jobs)
{
    QDir root(folder);
    for (const char* name : {"Data", "Lang", "Temp"})
        root.mkpath(QLatin1String(name));
    for (const QString& file : {QStringLiteral("Data/the_zov.ini"), QStringLiteral("Lang/the_zov_DE.lng"),
                                QStringLiteral("Lang/the_zov_EN.lng")})
        QFile::copy(deliveredFolder + file, root.filePath(file));
    FileFailure failure;
    if (jobs > 0 && !writeJobFile(root.filePath(QStringLiteral("Data/the_zov.grd")), sampleJobTable(jobs), &failure))
        fail(fileFailureText(failure, QString()));
}

// Milliseconds from starting `program` to the first paint it reports.
double startUpMs(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        fail(QStringLiteral("%1 did not report its first paint: %2").arg(program, process.readAllStandardError()));
    }
    const QByteArray output = process.readAllStandardOutput();
    const qsizetype at = output.indexOf("painted ");
    if (at < 0)
        fail(QStringLiteral("%1 printed no paint time").arg(program));
    const long long painted = output.mid(at + 8).trimmed().toLongLong();
    return double(painted - std::chrono::nanoseconds(start).count()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));

    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString minimal = QCoreApplication::applicationDirPath() + QStringLiteral("/zovanta-bench-minimal-window");
    const QString delivered = QStringLiteral(ZOVANTA_SOURCE_DIR "/resources/");
    QTemporaryDir withJobs;
    QTemporaryDir withoutJobs;
    prepareFolder(withJobs.path(), delivered, kJobs);
    prepareFolder(withoutJobs.path(), delivered, 0);

    std::vector<double> baseline, program, empty;
    for (int run = 0; run < kRuns; ++run) {
        baseline.push_back(startUpMs(minimal, {}));
        program.push_back(startUpMs(self, {QStringLiteral("--program"), withJobs.path(), QString::number(kJobs)}));
        empty.push_back(startUpMs(self, {QStringLiteral("--program"), withoutJobs.path(), QStringLiteral("0")}));
    }
    const double baselineMs = median(baseline);
    std::printf("Start to first paint, offscreen, median of %d runs each\n\n", kRuns);
    const auto row = [baselineMs](const char* what, double ms) {
        std::printf("%-52s %8.1f ms  %5.2fx baseline\n", what, ms, ms / baselineMs);
    };
    row("baseline: minimal Qt Widgets window with one table", baselineMs);
    row("Zovanta main window with 1,000 jobs", median(program));
    row("Zovanta main window without jobs", median(empty));
    return 0;
}
