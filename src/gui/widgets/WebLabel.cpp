/*
 * Styles a click label as an underlined link in the palette's link colour and opens its trimmed
 * address through shellOpen on clicked. Enter, Return and Space also emit clicked, and a rounded
 * highlight frame goes round the text while the label has focus.
 */
#include "gui/widgets/WebLabel.h"

#include "gui/platform/Shell.h"

#include <QKeyEvent>
#include <QPainter>
#include <QUrl>

namespace {
// Pen width of the focus frame; the contents margins reserve this much, plus one pixel at each
// side, so the frame clears the text.
constexpr int kFocusFrameWidth = 2;
}

WebLabel::WebLabel(QWidget* parent)
    : ClickLabel(parent)
{
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    setForegroundRole(QPalette::Link);
    setFocusPolicy(Qt::StrongFocus);
    // The focus frame goes round the text, not over it.
    setContentsMargins(kFocusFrameWidth + 1, kFocusFrameWidth, kFocusFrameWidth + 1, kFocusFrameWidth);
    connect(this, &ClickLabel::clicked, this, &WebLabel::openUrl);
}

void WebLabel::setUrl(const QString& url)
{
    m_url = url;
}

void WebLabel::openUrl()
{
    // A blank or whitespace-only address opens nothing; fromUserInput turns a bare host name into
    // a web address.
    if (!m_url.trimmed().isEmpty())
        shellOpen(QUrl::fromUserInput(m_url.trimmed()));
}

void WebLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Only the unmodified keys or keypad Enter count; with Ctrl or Shift held, the key goes on
        // to the base handling.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            Q_EMIT clicked();
            return;
        }
        break;
    default:
        break;
    }
    ClickLabel::keyPressEvent(event);
}

void WebLabel::paintEvent(QPaintEvent* event)
{
    ClickLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth));
    // Round the text, where the label is wider than its text.
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    // The text's box follows the label's alignment and wrapping, clipped to the contents rect.
    const QRect text = fontMetrics().boundingRect(contentsRect(), flags, this->text()) & contentsRect();
    const QMargins margins = contentsMargins();
    const qreal inset = kFocusFrameWidth / 2.0;
    // Adding the margins back puts the frame in the reserved border, and the half-pen inset keeps
    // the stroke inside it: a 2-pixel pen gives an inset of 1.
    painter.drawRoundedRect(QRectF(text.marginsAdded(margins)).adjusted(inset, inset, -inset, -inset), 2, 2);
}
