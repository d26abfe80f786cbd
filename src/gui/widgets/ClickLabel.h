#pragma once

#include <QLabel>

// A label that answers a click (left button pressed and released over it)
// and shows the hand pointer while the mouse is over it.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
