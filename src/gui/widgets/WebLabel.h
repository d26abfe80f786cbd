#pragma once

#include "gui/widgets/ClickLabel.h"

// A label drawn as a link that opens its address in the user's browser (or
// mail program) when clicked, through the shell. Without an address a click
// only tells its listeners.
class WebLabel : public ClickLabel
{
    Q_OBJECT

public:
    explicit WebLabel(QWidget* parent = nullptr);

    QString url() const { return m_url; }
    // A web address, "mailto:" address or plain host name ("www.example.com").
    void setUrl(const QString& url);

private:
    void openUrl();

    QString m_url;
};
