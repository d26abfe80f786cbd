/*
 * Keeps radio buttons in an exclusive button group whose ids equal their positions, stacked in a
 * vertical layout inside the group box. itemIndexChanged forwards only the button that became
 * checked, so the id doubles as the item index.
 */
#include "gui/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , m_buttons(new QButtonGroup(this))
    , m_layout(new QVBoxLayout(this))
{
    // idToggled fires both for the button turning off and for the one turning on; only the one
    // turning on is reported.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
}

QStringList RadioGroup::items() const
{
    QStringList texts;
    // Ids run from 0 to count-1 because setItems assigns them by position.
    for (int id = 0; id < m_buttons->buttons().size(); ++id)
        texts.append(m_buttons->button(id)->text());
    return texts;
}

void RadioGroup::setItems(const QStringList& items)
{
    // The old buttons are deleted, so no selection survives the replacement.
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    for (int id = 0; id < items.size(); ++id) {
        auto* button = new QRadioButton(items.at(id), this);
        m_buttons->addButton(button, id);
        m_layout->addWidget(button);
    }
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // A valid index checks its button, and the group unchecks the previous one.
    if (QAbstractButton* button = m_buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button go.
    if (QAbstractButton* checked = m_buttons->checkedButton()) {
        // Turning exclusivity off for a moment is the only way to uncheck the last checked button;
        // no new index is reported then.
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
}
