#include "gui/widgets/GlyphIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

GlyphIconEngine::GlyphIconEngine(const QFont& font, char32_t glyph)
    : m_font(font)
    , m_glyph(glyph)
{
}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    const QPalette palette = QGuiApplication::palette();
    const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    QFont font = m_font;
    font.setPixelSize(qMin(rect.width(), rect.height()));
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font);
    painter->setPen(palette.color(group, QPalette::ButtonText));
    painter->drawText(rect, Qt::AlignCenter, QString::fromUcs4(&m_glyph, 1));
    painter->restore();
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
}

QIconEngine* GlyphIconEngine::clone() const
{
    return new GlyphIconEngine(m_font, m_glyph);
}
