#pragma once

#include <QLabel>

// A label drawn as a link that opens its address in the user's browser (or
// mail program) when clicked, through the shell.
class WebLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WebLabel(QWidget* parent = nullptr);

    QString url() const { return m_url; }
    // A web address, "mailto:" address or plain host name ("www.example.com").
    void setUrl(const QString& url);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_url;
};
