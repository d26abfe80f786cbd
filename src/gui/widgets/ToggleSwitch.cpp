/*
 * Rebuilds the check box text from the caption and the on/off words whenever any of them or the
 * checked state changes.
 */
#include "gui/widgets/ToggleSwitch.h"

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QCheckBox(parent)
{
    connect(this, &QCheckBox::toggled, this, &ToggleSwitch::showState);
    showState();
}

void ToggleSwitch::setCaption(const QString& caption)
{
    m_caption = caption;
    showState();
}

void ToggleSwitch::setOffText(const QString& text)
{
    m_offText = text;
    showState();
}

void ToggleSwitch::setOnText(const QString& text)
{
    m_onText = text;
    showState();
}

void ToggleSwitch::showState()
{
    const QString state = isChecked() ? m_onText : m_offText;
    // With caption "Autosave" and the box checked this gives "Autosave: On"; an empty caption
    // shows the state word alone.
    setText(m_caption.isEmpty() ? state : m_caption + QStringLiteral(": ") + state);
}
