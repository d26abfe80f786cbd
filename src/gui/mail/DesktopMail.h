#pragma once

#include "core/mail/MailRequest.h"

// Opens the mail in the desktop's mail program for the user to edit and send
// (this route cannot send without showing), through the shell's mail opener.
// False when no mail program could be started.
bool sendDesktopMail(const MailRequest& mail);
