/*
 * Paints an optional band with a caption along a popup menu's left edge, and asks the owner about
 * the band each time the menu is about to show.
 */
#include "gui/widgets/BandMenu.h"

#include "gui/widgets/DesignFont.h"

#include <QPainter>

namespace {
constexpr int kBandWidth = 26;
}

BandMenu::BandMenu(QWidget* parent)
    : QMenu(parent)
{
    connect(this, &QMenu::aboutToShow, this, [this] { Q_EMIT bandRequested(this); });
}

void BandMenu::setBand(const QString& caption, bool visible)
{
    m_caption = caption;
    m_bandVisible = visible;
    // The left margin moves the items right of the band.
    setContentsMargins(visible ? kBandWidth : 0, 0, 0, 0);
    update();
}

QFont BandMenu::bandFont() const
{
    return designFont(16, true);
}

void BandMenu::paintEvent(QPaintEvent* event)
{
    QMenu::paintEvent(event);
    if (!m_bandVisible)
        return;
    QPainter painter(this);
    const QRect band(0, 0, kBandWidth, height());
    painter.fillRect(band, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.setFont(bandFont());
    // Written upwards from the bottom edge, as on classic start menus.
    painter.translate(band.left(), band.bottom());
    painter.rotate(-90);
    painter.drawText(QRect(8, 0, band.height() - 16, band.width()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}
