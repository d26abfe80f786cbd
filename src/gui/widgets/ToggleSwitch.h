#pragma once

#include <QCheckBox>

// An on/off switch that names its state in words after its caption
// ("Autosave: On"); the words for both states can be changed.
class ToggleSwitch : public QCheckBox
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString offText() const { return m_offText; }
    void setOffText(const QString& text);
    QString onText() const { return m_onText; }
    void setOnText(const QString& text);

private:
    void showState();

    QString m_caption;
    QString m_offText = QStringLiteral("Off");
    QString m_onText = QStringLiteral("On");
};
