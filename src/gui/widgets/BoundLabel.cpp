/*
 * Links a control and its label both ways; the label sits in a QPointer property, so boundLabel()
 * returns null once it is deleted.
 */
#include "gui/widgets/BoundLabel.h"

#include <QLabel>
#include <QPointer>
#include <QVariant>

namespace {
const char* const kBoundLabelProperty = "zovantaBoundLabel";
}

void setBoundLabel(QWidget* control, QLabel* label)
{
    control->setProperty(kBoundLabelProperty, QVariant::fromValue(QPointer<QLabel>(label)));
    label->setBuddy(control);
}

QLabel* boundLabel(const QWidget* control)
{
    return control->property(kBoundLabelProperty).value<QPointer<QLabel>>();
}
