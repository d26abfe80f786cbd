#include "gui/widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

// The frame the window manager has put around a window; null while the window
// is not framed (not shown yet, no window manager) or while the platform
// cannot tell it yet (X11 may report the whole screen before the window
// manager has taken the window over, which no real frame comes near).
QMargins knownFrame(const QWidget* window)
{
    constexpr int kWidestFrameSide = 100;
    const QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle)
        return {};
    const QMargins frame = handle->frameMargins();
    const bool plausible = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0
                           && frame.left() < kWidestFrameSide && frame.top() < kWidestFrameSide
                           && frame.right() < kWidestFrameSide && frame.bottom() < kWidestFrameSide;
    return plausible ? frame : QMargins();
}

// A window not framed yet takes the frame of another framed window of the program.
QMargins expectedFrame(const QWidget* window)
{
    const QMargins own = knownFrame(window);
    if (!own.isNull())
        return own;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        const QMargins frame = other != window ? knownFrame(other) : QMargins();
        if (!frame.isNull())
            return frame;
    }
    return {};
}

void place(QWidget* window, const WindowBounds& bounds, bool withSize, const QMargins& frame)
{
    const int clientWidth = withSize ? bounds.width - frame.left() - frame.right() : window->width();
    const int clientHeight = withSize ? bounds.height - frame.top() - frame.bottom() : window->height();
    const QSize clientSize(qMax(1, clientWidth), qMax(1, clientHeight));
    if (knownFrame(window).isNull()) {
        // Not framed yet: move() places the frame's corner, wherever the frame turns out to be.
        window->resize(clientSize);
        window->move(bounds.left, bounds.top);
    } else {
        // Framed: the client area's own place is unambiguous to every window manager.
        window->setGeometry(QRect(QPoint(bounds.left + frame.left(), bounds.top + frame.top()), clientSize));
    }
}

// Places the window once more when its real frame becomes known, which may
// be after it was first shown: the client area is then sized to fit the
// stored frame.
class FrameCorrection : public QObject
{
public:
    FrameCorrection(QWidget* window, const WindowBounds& bounds, bool withSize)
        : QObject(window)
        , m_bounds(bounds)
        , m_withSize(withSize)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const QMargins frame = knownFrame(window);
        if (frame.isNull())
            return false;
        if (!window->isMaximized() && window->frameGeometry() != wantedFrame(window))
            place(window, m_bounds, m_withSize, frame);
        deleteLater();
        window->removeEventFilter(this);
        return false;
    }

private:
    QRect wantedFrame(const QWidget* window) const
    {
        const QSize size = m_withSize ? QSize(m_bounds.width, m_bounds.height) : window->frameGeometry().size();
        return QRect(QPoint(m_bounds.left, m_bounds.top), size);
    }

    WindowBounds m_bounds;
    bool m_withSize;
};

// Restores a window's bounds as it is shown, before it appears on the screen.
class PlacementOnShow : public QObject
{
public:
    PlacementOnShow(QWidget* window, std::function<WindowBounds()> readBounds, bool withSize)
        : QObject(window)
        , m_readBounds(std::move(readBounds))
        , m_withSize(withSize)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            restoreWindowBounds(window, m_readBounds(), m_withSize);
            deleteLater();
        }
        return false;
    }

private:
    std::function<WindowBounds()> m_readBounds;
    bool m_withSize;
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
    const QMargins frame = expectedFrame(window);
    place(window, bounds, withSize, frame);
    if (knownFrame(window).isNull())
        new FrameCorrection(window, bounds, withSize);
}

void restoreWindowBoundsWhenShown(QWidget* window, std::function<WindowBounds()> readBounds, bool withSize)
{
    new PlacementOnShow(window, std::move(readBounds), withSize);
}
