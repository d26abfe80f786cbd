#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QVBoxLayout;

// A framed group of radio buttons, one a line, of which at most one is
// selected; the items and the selection are addressed by position.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const;
    // Replaces the items; afterwards nothing is selected.
    void setItems(const QStringList& items);

    int itemIndex() const; // -1 while nothing is selected
    // An index outside the items selects nothing.
    void setItemIndex(int index);

Q_SIGNALS:
    // The user or the program selected another item.
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_buttons;
    QVBoxLayout* m_layout;
};
