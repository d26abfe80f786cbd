#pragma once

#include <QRawFont>
#include <QIconEngine>

// An icon drawn from one glyph of an icon font, in the current palette's text
// colour, so it stays visible in light and dark skins alike.
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(const QRawFont& font, char32_t glyph);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    QRawFont m_font;
    char32_t m_glyph;
};
