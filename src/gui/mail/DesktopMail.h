#pragma once

#include "core/mail/MailRequest.h"

#include <QString>
#include <QStringList>

// Opens the mail in the desktop's mail program for the user to edit and send
// (this route cannot send without showing): through xdg-email where it is
// installed, since it knows the desktop's choice of mail program and can
// attach files; otherwise as a mailto: address through the shell. False when
// no mail program could be started.
bool sendDesktopMail(const MailRequest& mail);

// The same with the xdg-email program at `xdgEmail` (empty: none installed).
bool sendDesktopMail(const MailRequest& mail, const QString& xdgEmail);

// xdg-email's arguments: the mailto: address, which can never be taken for
// an option, and each attachment as an absolute path.
QStringList xdgEmailArguments(const MailRequest& mail);
