#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

// The longest time the event loop did not come round, watched for `ms`
// milliseconds and for as long after as `busy` holds.
inline double longestPauseMs(int ms, const std::function<bool()>& busy = [] { return false; })
{
    QElapsedTimer lastTick;
    lastTick.start();
    double longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, double(lastTick.nsecsElapsed()) / 1e6);
        lastTick.restart();
    });
    tick.start();
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < ms || busy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return longest;
}
