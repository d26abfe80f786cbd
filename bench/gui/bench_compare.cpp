// How long the compare window takes to fill both panes with a 1,000,000-line
// destination and its source, and how much memory it takes at its peak,
// against reading the same two files into memory in the same run.
//
// Then how long a key press takes until the pane is painted again, at line
// 900,000 of that pair, against the same keys at line 900 of a pair of 1,000
// lines: typing, arrow keys and Page Down. A key press that does work for the
// whole file shows as a ratio far above 1; the longest pause of the event
// loop after typing shows work that waits for typing to pause.
#include "core/app/ProgramState.h"
#include "gui/compare/CompareEditor.h"
#include "gui/compare/CompareWindow.h"
#include "gui/main/ImageModule.h"

#include "common/EventLoopPause.h"
#include "common/MedianTime.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kLines = 1000000;
constexpr int kSmallLines = 1000;
constexpr int kKeyRepeats = 15;
constexpr int kRuns = 3;

void fail(const QString& error)
{
    std::fprintf(stderr, "%s\n", qPrintable(error));
    std::exit(1);
}

// A language file of `kLines` lines as a translation job leaves it: UTF-8 with
// its mark, CR LF after every line, a section line now and then.
void writeLanguageFile(const QString& path, const char* text, int lines = kLines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    QByteArray chunk("\xEF\xBB\xBF");
    for (int line = 0; line < lines; ++line) {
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

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct KeyTimes
{
    double medianMs = 0;
    double worstMs = 0;
};

KeyTimes keyTimes(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), times.last()};
}

// Milliseconds from pressing a key in `pane` until the pane has been painted again.
double pressUntilPainted(CompareEditor& pane, PaintCounter& counter, int key, const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    const int paintsBefore = counter.paints;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&pane, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&pane, &release);
    while (counter.paints == paintsBefore && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(timer.nsecsElapsed()) / 1e6;
}

struct PairFigures
{
    double jumpMs = 0; // moving the caret to the line, until painted
    KeyTimes typing, arrows, pageDown;
    double pauseAfterTypingMs = 0;
};

// Opens the pair, lets its placeholder check finish, moves the caret to
// `line` in the destination pane and presses keys there.
PairFigures keyFigures(ProgramState& state, const QString& source, const QString& destination, int line)
{
    TfCompare window(state, source, destination);
    window.show();
    window.FormActivate();
    while (window.isCheckingProblems())
        QCoreApplication::processEvents();
    CompareEditor& pane = *window.snedtDest;
    PaintCounter counter(pane.viewport());
    longestPauseMs(100);

    PairFigures figures;
    QElapsedTimer jump;
    jump.start();
    const int paintsBefore = counter.paints;
    pane.setCursorPosition(line, 0);
    pane.ensureLineVisible(line);
    while (counter.paints == paintsBefore && jump.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    figures.jumpMs = double(jump.nsecsElapsed()) / 1e6;

    QList<double> typing, arrows, pageDown;
    for (int i = 0; i < kKeyRepeats; ++i)
        typing << pressUntilPainted(pane, counter, Qt::Key_X, QStringLiteral("x"));
    figures.pauseAfterTypingMs = longestPauseMs(1000);
    for (int i = 0; i < kKeyRepeats; ++i) {
        arrows << pressUntilPainted(pane, counter, Qt::Key_Down, QString());
        arrows << pressUntilPainted(pane, counter, Qt::Key_Right, QString());
    }
    for (int i = 0; i < kKeyRepeats; ++i)
        pageDown << pressUntilPainted(pane, counter, Qt::Key_PageDown, QString());
    figures.typing = keyTimes(typing);
    figures.arrows = keyTimes(arrows);
    figures.pageDown = keyTimes(pageDown);
    // Leaves without the question about unsaved changes.
    window.actSave->setEnabled(false);
    return figures;
}

void printKeyFigures(const PairFigures& small, const PairFigures& large)
{
    const auto row = [](const char* what, double smallMs, double largeMs) {
        std::printf("%-40s %8.1f ms %8.1f ms  %6.1fx\n", what, smallMs, largeMs, largeMs / smallMs);
    };
    std::printf("\n%-40s %11s %11s  %7s\n", "key presses until painted", "line 900", "line 900000", "ratio");
    row("move the caret there (first paint)", small.jumpMs, large.jumpMs);
    row("type a character: median", small.typing.medianMs, large.typing.medianMs);
    row("type a character: worst", small.typing.worstMs, large.typing.worstMs);
    row("arrow keys: median", small.arrows.medianMs, large.arrows.medianMs);
    row("arrow keys: worst", small.arrows.worstMs, large.arrows.worstMs);
    row("Page Down: median", small.pageDown.medianMs, large.pageDown.medianMs);
    row("Page Down: worst", small.pageDown.worstMs, large.pageDown.worstMs);
    row("longest pause within 1 s after typing", small.pauseAfterTypingMs, large.pauseAfterTypingMs);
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

    const QString smallSource = dir.filePath(QStringLiteral("small-source.lng"));
    const QString smallDestination = dir.filePath(QStringLiteral("small-destination.lng"));
    writeLanguageFile(smallSource, "A text that is to be translated, number ", kSmallLines);
    writeLanguageFile(smallDestination, "Ein Text, der übersetzt werden soll, Nummer ", kSmallLines);
    const PairFigures small = keyFigures(state, smallSource, smallDestination, kSmallLines * 9 / 10);
    const PairFigures large = keyFigures(state, source, destination, kLines * 9 / 10);
    printKeyFigures(small, large);
    return 0;
}
