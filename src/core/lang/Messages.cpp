#include "core/lang/Messages.h"

#include "core/settings/IniFile.h"

#include <QFileInfo>

const QString kInvalidMessageParameters =
    QStringLiteral("FEHLER: ungültige Parameter bei Suche nach Message");

const QList<CaptionRow> kCaptionTable = {};

namespace {
QString g_applicationTitle;
}

QString applicationTitle()
{
    return g_applicationTitle;
}

void setApplicationTitle(const QString& title)
{
    g_applicationTitle = title;
}

MessageLookup lookupLngMessage(const QString& key, const QString& languageFile)
{
    if (key.trimmed().isEmpty() || languageFile.isEmpty() || !QFileInfo::exists(languageFile))
        return {QString(), kInvalidMessageParameters};
    const IniFile file(languageFile, FileKind::File);
    if (!file.ok())
        return {QString(), QStringLiteral("FEHLER: \r\n") + file.errorString()};
    return {file.readString(QStringLiteral("MESSAGES"), key, QString()), QString()};
}

QString GetMsgCaption(const QString& applicationTitle, const QList<CaptionRow>& table)
{
    const QString title = applicationTitle.toLower();
    for (const CaptionRow& row : table) {
        if (title.contains(row.keyword))
            return row.displayName;
    }
    return applicationTitle;
}
