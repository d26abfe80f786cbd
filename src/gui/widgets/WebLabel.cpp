#include "gui/widgets/WebLabel.h"

#include "gui/platform/Shell.h"

#include <QMouseEvent>
#include <QUrl>

WebLabel::WebLabel(QWidget* parent)
    : QLabel(parent)
{
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    setForegroundRole(QPalette::Link);
    setCursor(Qt::PointingHandCursor);
}

void WebLabel::setUrl(const QString& url)
{
    m_url = url;
}

void WebLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && !m_url.trimmed().isEmpty())
        shellOpen(QUrl::fromUserInput(m_url.trimmed()));
}
