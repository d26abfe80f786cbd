#include "core/lang/LanguageList.h"

QString languageCodeOf(const QString& line)
{
    return line.section(u'=', 0, 0);
}

QString languageNameOf(const QString& line)
{
    return line.section(u'=', 1);
}

QUrl skinsPageUrl(const QString& makerUrl, const QString& languageCode)
{
    // The pages lie below the site's address, whether it is written with a closing "/" or not.
    const QString site = makerUrl.endsWith(u'/') ? makerUrl : makerUrl + u'/';
    const QString page = languageCode == QLatin1String("DE") ? QStringLiteral("skins.html")
                                                             : QStringLiteral("en/skins.html");
    return QUrl(site).resolved(QUrl(page));
}
