#include "gui/widgets/WebLabel.h"

#include "gui/platform/Shell.h"

#include <QUrl>

WebLabel::WebLabel(QWidget* parent)
    : ClickLabel(parent)
{
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    setForegroundRole(QPalette::Link);
    connect(this, &ClickLabel::clicked, this, &WebLabel::openUrl);
}

void WebLabel::setUrl(const QString& url)
{
    m_url = url;
}

void WebLabel::openUrl()
{
    if (!m_url.trimmed().isEmpty())
        shellOpen(QUrl::fromUserInput(m_url.trimmed()));
}
