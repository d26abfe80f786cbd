#pragma once

#include "core/mail/MailRequest.h"

#include <QString>

// The maker's support address, the one place the program keeps it.
extern const QString kSupportMailAddress;

// The support mail: subject "Zovanta", the support address as its only
// recipient, no text, opened for the user to write.
MailRequest supportMailRequest();
