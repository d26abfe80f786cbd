#pragma once

#include "gui/widgets/ClickLabel.h"

// A label drawn as a link that opens its address in the user's browser (or
// mail program) when clicked, through the shell. Without an address a click
// only tells its listeners. It takes the keyboard focus by Tab, shows it with
// a frame in the highlight colour, and Enter or Space work as a click.
class WebLabel : public ClickLabel
{
    Q_OBJECT

public:
    explicit WebLabel(QWidget* parent = nullptr);

    QString url() const { return m_url; }
    // A web address, "mailto:" address or plain host name ("www.example.com").
    void setUrl(const QString& url);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void openUrl();

    QString m_url;
};
