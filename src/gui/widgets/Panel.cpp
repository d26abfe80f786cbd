/*
 * A frame that, after its normal drawing, writes its caption centred and word-wrapped in the
 * window text colour; setCaption repaints it.
 */
#include "gui/widgets/Panel.h"

#include <QPainter>

Panel::Panel(QWidget* parent)
    : QFrame(parent)
{
}

void Panel::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}
