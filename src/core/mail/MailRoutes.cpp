/*
 * Orders the mail routes: at most one Windows route first, and the mailto: route in every case
 * last, so the list holds one or two routes.
 */
#include "core/mail/MailRoutes.h"

QList<MailRoute> mailRoutes(bool outlookChosen, const MailPlatform& platform)
{
    QList<MailRoute> routes;
    if (outlookChosen && platform.outlook)
        routes.append(MailRoute::Outlook);
    else if (platform.simpleMapi)
        routes.append(MailRoute::SimpleMapi);
    routes.append(MailRoute::DesktopMail);
    return routes;
}
