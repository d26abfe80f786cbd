/*
 * Draws an icon as one glyph of a raw font, scaled to the requested area and coloured with the
 * application palette's button text. pixmap renders through paint onto a transparent pixmap, and
 * clone copies the font and the code point.
 */
#include "gui/widgets/GlyphIconEngine.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

GlyphIconEngine::GlyphIconEngine(const QRawFont& font, char32_t glyph)
    : m_font(font)
    , m_glyph(glyph)
{
}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    const QPalette palette = QGuiApplication::palette();
    // Only Disabled picks a different colour group; Normal, Active and Selected all draw in the
    // active group.
    const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    QRawFont font = m_font;
    // The glyph's pixel size is the smaller side, so a 32x24 rect draws a 24-pixel glyph.
    font.setPixelSize(qMin(rect.width(), rect.height()));
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&m_glyph, 1));
    // An empty index list leaves the rect unpainted.
    if (glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs.first(1));
    run.setPositions({QPointF(0, 0)});
    // Centred as a line of the glyph would be: its advance across, ascent and descent down.
    const qreal advance = font.advancesForGlyphIndexes(glyphs.first(1)).value(0).x();
    // For a 24x24 rect with advance 20, ascent 18 and descent 6, the baseline is x = (24-20)/2 = 2
    // and y = (24-18-6)/2 + 18 = 18.
    const QPointF baseline(rect.x() + (rect.width() - advance) / 2,
                           rect.y() + (rect.height() - font.ascent() - font.descent()) / 2 + font.ascent());
    // Saving and restoring keeps the pen and render hint from leaking into the caller's painter.
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(palette.color(group, QPalette::ButtonText));
    painter->drawGlyphRun(baseline, run);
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
