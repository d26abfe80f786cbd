/*
 * Calls a callback whenever a window becomes active, and once just after each show not caused by
 * the window system, through an event filter the window owns.
 */
#include "gui/widgets/ActivationWatch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class ActivationWatch : public QObject
{
public:
    ActivationWatch(QWidget* window, std::function<void()> activated)
        : QObject(window)
        , m_window(window)
        , m_activated(std::move(activated))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::ActivationChange && m_window->isActiveWindow())
            m_activated();
        else if (event->type() == QEvent::Show && !event->spontaneous())
            QTimer::singleShot(0, this, [this] { m_activated(); });
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_activated;
};

} // namespace

void watchActivation(QWidget* window, std::function<void()> activated)
{
    new ActivationWatch(window, std::move(activated));
}
