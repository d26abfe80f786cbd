#pragma once

#include "core/mail/MailRequest.h"
#include "core/mail/MailRoutes.h"

// Hands mails to the user's mail program, route by route. Tests put a
// recorder in its place, so that no mail program starts on the machine.
class MailClient
{
public:
    virtual ~MailClient() = default;
    // False when the route could not hand the mail to a mail program.
    virtual bool send(MailRoute route, const MailRequest& mail) = 0;
};

void setMailClient(MailClient* client); // nullptr restores the system's routes

// Outlook's automation server is installed; never on systems other than Windows.
bool outlookAvailable();

// Tries the routes for the user's choice in order (see mailRoutes) and
// returns true as soon as one has handed the mail over; false when none could.
bool sendMail(const MailRequest& mail, bool outlookChosen);
