#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>

// Watches for the first paint of a window that shows what `ready` asks for;
// once that paint is done, prints the steady clock (nanoseconds, the same
// clock in every process) and ends the program. The start-up benchmark reads
// the figure from the standard output of the programs it starts.
class FirstPaintReport : public QObject
{
public:
    FirstPaintReport(QWidget* window, std::function<bool()> ready)
        : m_window(window), m_ready(std::move(ready))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_reported || event->type() != QEvent::Paint || !watched->isWidgetType()
            || static_cast<QWidget*>(watched)->window() != m_window || !m_ready())
            return false;
        m_reported = true;
        // The paint pass of the whole window ends before queued calls run.
        QTimer::singleShot(0, [] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("painted %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
            std::fflush(stdout);
            QApplication::exit(0);
        });
        return false;
    }

private:
    QWidget* m_window;
    std::function<bool()> m_ready;
    bool m_reported = false;
};
