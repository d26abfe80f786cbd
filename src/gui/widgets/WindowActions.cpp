#include "gui/widgets/WindowActions.h"

#include "gui/main/ImageModule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {

// An Esc pressed in a popped-up list (a combo box's) is offered to the
// window's shortcuts as the list closes, so the window's Esc command ran as
// well and the whole window closed. Claimed for the popup, the key closes the
// popup alone.
class PopupEscape : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            event->accept();
        return QObject::eventFilter(watched, event);
    }
};

void keepEscapeForPopups()
{
    static QObject* const filter = [] {
        auto* popupEscape = new PopupEscape(qApp);
        qApp->installEventFilter(popupEscape);
        return popupEscape;
    }();
    Q_UNUSED(filter);
}

} // namespace

QAction* createNamedAction(QWidget* window, const char* name, const QString& caption, int image,
                           const QKeySequence& shortcut)
{
    if (shortcut.matches(QKeySequence::Cancel) == QKeySequence::ExactMatch)
        keepEscapeForPopups();
    auto* action = new QAction(caption, window);
    action->setObjectName(QLatin1String(name));
    if (dmImg24Icons)
        action->setIcon(dmImg24Icons->sailGoogle.icon(image));
    action->setShortcut(shortcut);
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
    showAction();
    QObject::connect(action, &QAction::changed, button, showAction);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}
