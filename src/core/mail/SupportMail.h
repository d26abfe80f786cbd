#pragma once

#include "core/settings/MakerAddresses.h"
#include "core/mail/MailRequest.h"

// The support mail: subject "Zovanta", the support address as its only
// recipient, no text, opened for the user to write.
MailRequest supportMailRequest();
