#pragma once

#include "core/settings/MakerAddresses.h"

#include <QString>

// Address of the web translator; "@@@1" takes the interface language,
// "@@@2" the source and "@@@3" the destination language code.
inline const QString kDefaultTranslatorUrl =
    QStringLiteral("https://translate.google.com/?hl=@@@1#view=home&op=translate&sl=@@@2&tl=@@@3");

// Address of the update information file on our update server.
inline const QString kDefaultUpdateUrl = kMakerUpdateUrl;
// The maker's web site; its pages (such as the skins pages) lie below it.
inline const QString kDefaultMakerUrl = kMakerWebSite;
