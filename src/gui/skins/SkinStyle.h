#pragma once

#include <QProxyStyle>

// The style under every skin: Qt's Fusion, with two things made plain to see
// on light and dark colours alike. A box that has the keyboard focus (combo
// box, line edit, spin box, list, grid, text pane) gets a frame in the
// highlight colour, as the skins' buttons do; and check boxes and radio
// buttons get a ring in a blend of the text and the background colour, which
// stands out from both (Fusion draws it in a shade of the background, lost on
// a dark one), as do raised push buttons and combo boxes their edge.
class SkinStyle : public QProxyStyle
{
    Q_OBJECT

public:
    SkinStyle();

    // The colour of the indicators' rings on a palette.
    static QColor indicatorRing(const QPalette& palette);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
