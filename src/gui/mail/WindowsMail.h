#pragma once

#include "core/mail/MailRequest.h"

#include <QString>
#include <QtGlobal>

// The Windows mail routes. Both end with false, and show nothing, when they
// cannot hand the mail to a mail program.

// Through the system's Simple MAPI mail client (MAPI32.DLL), with
// `parentWindow` as the owner of the client's dialogs.
bool SendMapiMail(const MailRequest& mail, quintptr parentWindow);

// Through Outlook's automation server, with `text` (HTML, may be empty) put
// at the top of the new mail's body.
bool SendOutlookMail(const MailRequest& mail, const QString& text);

// Outlook's automation server is registered on this system.
bool outlookInstalled();
