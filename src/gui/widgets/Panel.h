#pragma once

#include <QFrame>

// A plain container that can show a caption in its middle, behind the
// controls it holds (the top bar of the main window is one).
class Panel : public QFrame
{
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
