// How long the compare window takes to fill both panes with a 1,000,000-line
// destination and its source, and how much memory it takes at its peak,
// against reading the same two files into memory in the same run.
#include "core/app/ProgramState.h"
#include "gui/compare/CompareEditor.h"
#include "gui/compare/CompareWindow.h"
#include "gui/main/ImageModule.h"

#include "common/MedianTime.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kLines = 1000000;
constexpr int kRuns = 3;

void fail(const QString& error)
{
    std::fprintf(stderr, "%s\n", qPrintable(error));
    std::exit(1);
}

// A language file of `kLines` lines as a translation job leaves it: UTF-8 with
// its mark, CR LF after every line, a section line now and then.
void writeLanguageFile(const QString& path, const char* text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    QByteArray chunk("\xEF\xBB\xBF");
    for (int line = 0; line < kLines; ++line) {
        if (line % 1000 == 0)
            chunk += "[Section" + QByteArray::number(line / 1000) + "]\r\n";
        else
            chunk += "STR_KEY_" + QByteArray::number(line) + "=" + text + QByteArray::number(line) + "\r\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly | QIODevice::Text);
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Lets the peak figure start again from the present use (Linux 4.0 and later).
bool resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TdmImg24Icons images;
    dmImg24Icons = &images;
    QTemporaryDir dir;
    for (const char* folder : {"Data", "Lang", "Temp"})
        QDir(dir.path()).mkpath(QLatin1String(folder));
    const QString source = dir.filePath(QStringLiteral("source.lng"));
    const QString destination = dir.filePath(QStringLiteral("destination.lng"));
    writeLanguageFile(source, "A text that is to be translated, number ");
    writeLanguageFile(destination, "Ein Text, der übersetzt werden soll, Nummer ");
    const qint64 bothSize = fileSize(source) + fileSize(destination);
    std::printf("Source and destination of %d lines each: %.1f MB together, median of %d runs\n\n", kLines,
                bothSize / 1e6, kRuns);

    const double readMs = medianMs(kRuns, [&] {
        for (const QString& path : {source, destination}) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != fileSize(path))
                fail(QStringLiteral("short read"));
        }
    });
    const double decodeMs = medianMs(kRuns, [&] {
        for (const QString& path : {source, destination}) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || QString::fromUtf8(file.readAll()).isEmpty())
                fail(QStringLiteral("short read"));
        }
    });

    ProgramState state(dir.path());
    qint64 peakKb = 0;
    const double openMs = medianMs(kRuns, [&] {
        const qint64 beforeKb = statusKb("VmRSS");
        if (!resetPeakMemory())
            fail(QStringLiteral("cannot reset the peak memory figure"));
        TfCompare window(state, source, destination);
        window.show();
        window.FormActivate();
        QCoreApplication::processEvents(); // the first paint of both panes
        if (window.snedtSrc->lines() != kLines + 1 || window.snedtDest->lines() != kLines + 1)
            fail(QStringLiteral("the panes were not filled"));
        peakKb = std::max(peakKb, statusKb("VmHWM") - beforeKb);
    });

    std::printf("%-52s %8.1f ms\n", "baseline: read both files into memory (QFile)", readMs);
    std::printf("%-52s %8.1f ms  %5.1fx baseline\n", "read both files and decode them to text", decodeMs,
                decodeMs / readMs);
    std::printf("%-52s %8.1f ms  %5.1fx baseline  %5.1fx read + decode\n",
                "compare window: open until both panes are filled", openMs, openMs / readMs,
                openMs / decodeMs);
    std::printf("\n%-52s %8.1f MB  %5.1fx the two files\n", "compare window: peak memory above the start",
                peakKb / 1024.0, peakKb * 1024.0 / double(bothSize));
    return 0;
}
