#pragma once

#include <QMenu>

// A popup menu that can show a caption band along its left edge, with the
// caption written bottom to top (the product name on the main menu).
class BandMenu : public QMenu
{
    Q_OBJECT

public:
    explicit BandMenu(QWidget* parent = nullptr);

    void setBand(const QString& caption, bool visible);
    bool bandVisible() const { return m_bandVisible; }
    QString bandCaption() const { return m_caption; }

Q_SIGNALS:
    // Asked before the menu shows, so the owner can decide about the band.
    void bandRequested(BandMenu* menu);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont bandFont() const;

    QString m_caption;
    bool m_bandVisible = false;
};
