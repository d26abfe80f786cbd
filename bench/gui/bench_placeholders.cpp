// How long the placeholder check takes on one line of many placeholders:
// 40,000 against 4,000 in the same run. A check in linear time takes about
// ten times as long for ten times the placeholders, a quadratic one about a
// hundred times. Every placeholder of the translation differs from the
// source's ("%d" for "%s"), so that none is matched early.
//
// Then how long the compare window's event loop is held up at most while it
// opens and checks a pair of 1,000 lines of which one holds 40,000
// placeholders, against the same pair without that line.
#include "core/app/ProgramState.h"
#include "core/translate/PlaceholderCheck.h"
#include "gui/compare/CompareWindow.h"
#include "gui/main/ImageModule.h"

#include "common/EventLoopPause.h"
#include "common/MedianTime.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 5;
constexpr int kManyPlaceholders = 40000;
constexpr int kLines = 1000;

double checkMs(int placeholders)
{
    const QString source = QStringLiteral("%s").repeated(placeholders);
    const QString translation = QStringLiteral("%d").repeated(placeholders);
    return medianMs(kRuns, [&] {
        if (checkTranslation(source, translation).isEmpty())
            std::exit(1);
    });
}

// A language file of a thousand short lines, with one of many placeholders
// in the middle unless `placeholder` is empty.
void writeLanguageFile(const QString& path, const QByteArray& text, const QByteArray& placeholder)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    for (int line = 0; line < kLines; ++line) {
        const bool many = line == kLines / 2 && !placeholder.isEmpty();
        const QByteArray value = many ? placeholder.repeated(kManyPlaceholders) : text + QByteArray::number(line);
        file.write("KEY_" + QByteArray::number(line) + "=" + value + "\r\n");
    }
}

// The longest pause of the event loop from opening the compare window on a
// pair until its check is done: the first slice runs before the window shows.
double longestPauseWhileChecking(ProgramState& state, const QString& folder, const QByteArray& sourcePlaceholder,
                                 const QByteArray& destinationPlaceholder)
{
    const QString source = folder + QStringLiteral("/source.lng");
    const QString destination = folder + QStringLiteral("/destination.lng");
    writeLanguageFile(source, "A text to be translated ", sourcePlaceholder);
    writeLanguageFile(destination, "Ein zu \xC3\xBC" "bersetzender Text ", destinationPlaceholder);
    TfCompare window(state, source, destination);
    window.show();
    QElapsedTimer activation;
    activation.start();
    window.FormActivate();
    const double activationMs = double(activation.nsecsElapsed()) / 1e6;
    const double pauseMs = longestPauseMs(200, [&] { return window.isCheckingProblems(); });
    window.actSave->setEnabled(false);
    return std::max(activationMs, pauseMs);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double fewMs = checkMs(kManyPlaceholders / 10);
    const double manyMs = checkMs(kManyPlaceholders);
    std::printf("check of one line, median of %d runs\n", kRuns);
    std::printf("%-48s %9.2f ms\n", "baseline: 4,000 placeholders", fewMs);
    std::printf("%-48s %9.2f ms  %6.1fx baseline\n", "40,000 placeholders", manyMs, manyMs / fewMs);

    TdmImg24Icons images;
    dmImg24Icons = &images;
    QTemporaryDir dir;
    for (const char* folder : {"Data", "Lang", "Temp"})
        QDir(dir.path()).mkpath(QLatin1String(folder));
    ProgramState state(dir.path());
    const double plainMs = longestPauseWhileChecking(state, dir.path(), {}, {});
    const double manyPauseMs = longestPauseWhileChecking(state, dir.path(), "%s", "%d");
    std::printf("\ncompare window, %d lines: longest pause from opening until checked\n", kLines);
    std::printf("%-48s %9.2f ms\n", "baseline: short lines only", plainMs);
    std::printf("%-48s %9.2f ms  %6.1fx baseline\n", "one line of 40,000 placeholders among them", manyPauseMs,
                manyPauseMs / plainMs);
    return 0;
}
