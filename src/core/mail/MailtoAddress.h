#pragma once

#include "core/mail/MailRequest.h"

#include <QString>

// The mail as a mailto: address (RFC 6068): the recipients' addresses
// joined by ",", then "subject" and "body" fields, each percent-encoded
// (UTF-8; spaces as %20, the body's line breaks as %0D%0A). Display names
// and attachments have no place in it and are left out; an empty subject or
// body gives no field.
QString mailtoAddress(const MailRequest& mail);
