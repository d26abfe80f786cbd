#include "gui/widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// The frame's extra width and height around the window's client area.
QSize frameExtra(const QWidget* window)
{
    return window->frameGeometry().size() - window->size();
}

// A window not shown yet has no frame: take the frame of a shown window.
QSize expectedFrameExtra(const QWidget* window)
{
    if (window->isVisible())
        return frameExtra(window);
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other != window && other->isVisible() && !frameExtra(other).isEmpty())
            return frameExtra(other);
    }
    return QSize(0, 0);
}

void place(QWidget* window, const WindowBounds& bounds, bool withSize, QSize extra)
{
    if (withSize)
        window->resize(qMax(1, bounds.width - extra.width()), qMax(1, bounds.height - extra.height()));
    window->move(bounds.left, bounds.top);
}

// Sets the window right at its first paint, when its real frame is known.
class FrameCorrection : public QObject
{
public:
    FrameCorrection(QWidget* window, const WindowBounds& bounds, bool withSize, QSize assumedExtra)
        : QObject(window)
        , m_bounds(bounds)
        , m_withSize(withSize)
        , m_assumedExtra(assumedExtra)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* window = static_cast<QWidget*>(watched);
            const QSize extra = frameExtra(window);
            if (extra != m_assumedExtra && !window->isMaximized())
                place(window, m_bounds, m_withSize, extra);
            deleteLater();
        }
        return false;
    }

private:
    WindowBounds m_bounds;
    bool m_withSize;
    QSize m_assumedExtra;
};

} // namespace

WindowBounds windowBounds(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    return {window->isMaximized(), frame.x(), frame.y(), frame.width(), frame.height()};
}

void restoreWindowBounds(QWidget* window, const WindowBounds& bounds, bool withSize)
{
    if (withSize && bounds.maximized) {
        window->setWindowState(Qt::WindowMaximized);
        return;
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    const QSize extra = expectedFrameExtra(window);
    place(window, bounds, withSize, extra);
    if (!window->isVisible())
        new FrameCorrection(window, bounds, withSize, extra);
}
