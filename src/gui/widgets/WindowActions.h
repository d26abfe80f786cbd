#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

// A window's command: named as the language files address it, with its image
// from the shared list (no image for an index that holds none) and a shortcut
// that works anywhere in the window.
QAction* createNamedAction(QWidget* window, const char* name, const QString& caption, int image,
                           const QKeySequence& shortcut = QKeySequence());

// The same, running the window's handler when triggered.
template <typename Window>
QAction* createWindowAction(Window* window, const char* name, const QString& caption, int image,
                            const QKeySequence& shortcut, void (Window::*handler)())
{
    QAction* action = createNamedAction(window, name, caption, image, shortcut);
    QObject::connect(action, &QAction::triggered, window, handler);
    return action;
}

// A tool button that shows an action and its image in the shared list's size.
QToolButton* createActionButton(QWidget* parent, const char* name, QAction* action, Qt::ToolButtonStyle style);

// A flat push button that shows an action (caption, image, hint, enabled
// state) and runs it when clicked. Dialogs take Enter for their push buttons:
// a focused one, or else the default one.
QPushButton* createActionPushButton(QWidget* parent, const char* name, QAction* action);
