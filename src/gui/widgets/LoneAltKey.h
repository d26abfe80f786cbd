#pragma once

#include <QObject>

class QWidget;

// Tells when the Alt key is pressed and let go alone, with no other key or
// mouse button in between, while `window` is the active window: the key that
// opens a menu bar. Alt held for a shortcut (Alt+F4, Alt+Tab) tells nothing.
class LoneAltKey : public QObject
{
    Q_OBJECT

public:
    explicit LoneAltKey(QWidget* window);
    ~LoneAltKey() override;

Q_SIGNALS:
    void pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_altDown = false; // Alt went down alone and nothing else happened since
};
