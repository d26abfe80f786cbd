#pragma once

#include <QString>
#include <QUrl>

// The interface languages on offer are lines "code=display name" (the
// settings file's [LANG] section in file order), such as "EL=Ελληνική".
QString languageCodeOf(const QString& line);
QString languageNameOf(const QString& line);

// The maker's page with further skins: the German page for the code "DE"
// (exactly, case counts), the English one for every other code.
QUrl skinsPageUrl(const QString& makerUrl, const QString& languageCode);
