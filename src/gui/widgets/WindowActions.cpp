/*
 * Builds window commands as named actions added to the window with window-wide shortcuts, and
 * buttons that mirror them. Tool buttons mirror an action through setDefaultAction. Flat push
 * buttons copy its text, icon, tooltip and enabled state.
 */
#include "gui/widgets/WindowActions.h"

#include "gui/main/ImageModule.h"

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

QAction* createNamedAction(QWidget* window, const char* name, const QString& caption, int image,
                           const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, window);
    action->setObjectName(QLatin1String(name));
    // Without dmImg24Icons loaded, the action has no icon.
    if (dmImg24Icons)
        action->setIcon(dmImg24Icons->sailGoogle.icon(image));
    action->setShortcut(shortcut);
    // WindowShortcut fires from any focused control in the window, which requires the action to be
    // added to the window below.
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

QToolButton* createActionButton(QWidget* parent, const char* name, QAction* action, Qt::ToolButtonStyle style)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(action);
    button->setToolButtonStyle(style);
    button->setIconSize(QSize(ImageList::kImageSize, ImageList::kImageSize));
    return button;
}

QPushButton* createActionPushButton(QWidget* parent, const char* name, QAction* action)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setIconSize(QSize(ImageList::kImageSize, ImageList::kImageSize));
    const auto showAction = [button, action] {
        button->setText(action->text());
        button->setIcon(action->icon());
        button->setToolTip(action->toolTip());
        button->setEnabled(action->isEnabled());
    };
    // Shows the action's current state now; later changes arrive through changed.
    showAction();
    QObject::connect(action, &QAction::changed, button, showAction);
    // A click triggers the action, so its handlers run as they would for the shortcut.
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}
