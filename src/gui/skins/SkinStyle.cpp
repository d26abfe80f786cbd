#include "gui/skins/SkinStyle.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr int kFocusFrameWidth = 2;

// Blends two colours, `share` parts of `a` to 100 - `share` parts of `b`.
QColor blend(const QColor& a, const QColor& b, int share)
{
    const auto channel = [share](int x, int y) { return (x * share + y * (100 - share)) / 100; };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

bool isScrollArea(const QWidget* widget)
{
    return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr;
}

bool hasFocus(const QStyleOption* option)
{
    return option->state.testFlag(QStyle::State_HasFocus) && option->state.testFlag(QStyle::State_Enabled);
}

// The highlight frame just inside an input box's edge, drawn over the box.
void drawFocusFrame(QPainter* painter, const QRect& rect, const QPalette& palette)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(palette.color(QPalette::Highlight), kFocusFrameWidth));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = kFocusFrameWidth / 2.0;
    painter->drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), 2, 2);
    painter->restore();
}

// The edge of a raised button (or of a combo box drawn as one), over Fusion's own.
void drawButtonEdge(QPainter* painter, const QStyleOption* option)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button && button->features.testFlag(QStyleOptionButton::Flat))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(hasFocus(option) ? option->palette.color(QPalette::Highlight)
                                     : SkinStyle::indicatorRing(option->palette));
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    painter->restore();
}

} // namespace

SkinStyle::SkinStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

QColor SkinStyle::indicatorRing(const QPalette& palette)
{
    return blend(palette.color(QPalette::WindowText), palette.color(QPalette::Window), 60);
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_FrameLineEdit && hasFocus(option)) {
        drawFocusFrame(painter, option->rect, option->palette);
        return;
    }
    if (element == PE_PanelButtonCommand) {
        drawButtonEdge(painter, option);
        return;
    }
    if (element != PE_IndicatorRadioButton && element != PE_IndicatorCheckBox)
        return;
    // The ring over Fusion's own, at the same place: focused in the highlight colour.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(hasFocus(option) ? option->palette.color(QPalette::Highlight) : indicatorRing(option->palette));
    if (element == PE_IndicatorRadioButton) {
        const QPointF centre = option->rect.center() + QPoint(1, 1);
        const qreal radius = (option->rect.width() + (option->rect.width() + 1) % 2) / 2.0 - 1;
        painter->drawEllipse(centre, radius, radius);
    } else {
        painter->translate(0.5, 0.5);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

void SkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // An editable combo box and a spin box draw their frame with PE_FrameLineEdit's look, not through it.
    if ((control == CC_ComboBox || control == CC_SpinBox) && hasFocus(option))
        drawFocusFrame(painter, option->rect, option->palette);
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // The frame of a list, grid or text pane, outside its contents.
    if (element == CE_ShapedFrame && isScrollArea(widget) && hasFocus(option))
        drawFocusFrame(painter, option->rect, option->palette);
}

int SkinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Room for the whole focus frame around a list, grid or text pane.
    if (metric == PM_DefaultFrameWidth && isScrollArea(widget))
        return kFocusFrameWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
