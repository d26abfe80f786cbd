/*
 * Chooses the mail client (the one set by setMailClient, else the system one) and walks the routes
 * that mailRoutes gives for the user's choice and this platform, stopping at the first route that
 * hands the mail over.
 */
#include "gui/mail/MailClient.h"

#include "gui/mail/DesktopMail.h"

#ifdef Q_OS_WIN
#include "gui/mail/WindowsMail.h"

#include <QApplication>
#include <QWidget>
#endif

namespace {

MailPlatform systemMailPlatform()
{
#ifdef Q_OS_WIN
    return MailPlatform{true, outlookAvailable()};
#else
    return MailPlatform{};
#endif
}

class SystemMailClient : public MailClient
{
public:
    bool send(MailRoute route, const MailRequest& mail) override
    {
#ifdef Q_OS_WIN
        if (route == MailRoute::Outlook)
            return SendOutlookMail(mail, QString());
        if (route == MailRoute::SimpleMapi) {
            const QWidget* window = QApplication::activeWindow();
            // With no active window the handle is 0, so the MAPI dialogs have no owner window.
            return SendMapiMail(mail, window ? window->winId() : 0);
        }
#endif
        // Outside Windows only DesktopMail is expected here; in release builds any other route
        // also falls through to the desktop mail.
        Q_ASSERT(route == MailRoute::DesktopMail);
        return sendDesktopMail(mail);
    }
};

MailClient* g_client = nullptr;

} // namespace

void setMailClient(MailClient* client)
{
    g_client = client;
}

bool outlookAvailable()
{
#ifdef Q_OS_WIN
    return outlookInstalled();
#else
    return false;
#endif
}

bool sendMail(const MailRequest& mail, bool outlookChosen)
{
    static SystemMailClient system;
    // A client set with setMailClient takes precedence; it is held by a plain pointer and never
    // deleted here, so it must outlive its use.
    MailClient& client = g_client ? *g_client : static_cast<MailClient&>(system);
    for (MailRoute route : mailRoutes(outlookChosen, systemMailPlatform())) {
        if (client.send(route, mail))
            return true;
    }
    return false;
}
