#include "gui/widgets/LoneAltKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

LoneAltKey::LoneAltKey(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // Key events go to the focused control, wherever it is in the window.
    qApp->installEventFilter(this);
}

LoneAltKey::~LoneAltKey()
{
    qApp->removeEventFilter(this);
}

bool LoneAltKey::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            break;
        // Alt alone, in this window, with no menu or list popped up.
        m_altDown = key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier
                    && QApplication::activeWindow() == m_window && !QApplication::activePopupWidget();
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && m_altDown && !key->isAutoRepeat()) {
            m_altDown = false;
            Q_EMIT pressed();
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        m_altDown = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
