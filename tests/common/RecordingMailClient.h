#pragma once

#include "gui/mail/MailClient.h"

#include <QList>

// Records the mails the program hands to each route; starts no mail program.
// Routes in `failing` report that they could not start one. Installs itself
// for its lifetime.
class RecordingMailClient : public MailClient
{
public:
    RecordingMailClient() { setMailClient(this); }
    ~RecordingMailClient() override { setMailClient(nullptr); }

    bool send(MailRoute route, const MailRequest& mail) override
    {
        sent.append({route, mail});
        return !failing.contains(route);
    }

    struct Sent
    {
        MailRoute route;
        MailRequest mail;
    };
    QList<Sent> sent;
    QList<MailRoute> failing;
};
