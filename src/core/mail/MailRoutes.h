#pragma once

#include <QList>

// The ways a mail can reach the user's mail program.
enum class MailRoute
{
    Outlook,     // Outlook's automation server (Windows)
    SimpleMapi,  // the system's Simple MAPI mail client (Windows)
    DesktopMail, // the desktop's mail program through a mailto: address
};

// What the running system offers besides the desktop's mail program.
struct MailPlatform
{
    bool simpleMapi = false;
    bool outlook = false;
};

// The routes to try, in order: Outlook when the user chose it and it is
// there, otherwise Simple MAPI where the system has it; the desktop's mail
// program always comes last, for when the others start nothing.
QList<MailRoute> mailRoutes(bool outlookChosen, const MailPlatform& platform);
