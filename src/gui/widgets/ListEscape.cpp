#include "gui/widgets/ListEscape.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

namespace {

// Watches one list's view: an Esc meant for the open list is taken before any shortcut sees it.
class ListEscapeFilter : public QObject
{
public:
    explicit ListEscapeFilter(QComboBox* box)
        : QObject(box)
        , m_box(box)
    {
        box->view()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape
            || !m_box->view()->isVisible())
            return QObject::eventFilter(watched, event);
        m_box->hidePopup();
        event->accept();
        return true;
    }

private:
    QComboBox* m_box;
};

} // namespace

void closeListsAloneOnEscape(QWidget* window)
{
    for (QComboBox* box : window->findChildren<QComboBox*>())
        new ListEscapeFilter(box);
}
