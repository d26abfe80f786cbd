#include "core/lang/Messages.h"

#include "core/settings/IniFile.h"

#include <QFileInfo>

const QString kInvalidMessageParameters =
    QStringLiteral("FEHLER: ungültige Parameter bei Suche nach Message");

const QList<CaptionRow> kCaptionTable = {};

namespace {

QString g_applicationTitle;

} // namespace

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
    MessageLookup lookup;
    if (key.trimmed().isEmpty() || languageFile.isEmpty() || !QFileInfo::exists(languageFile)) {
        lookup.invalidParameters = true;
        return lookup;
    }
    const IniFile file(languageFile, FileKind::File);
    lookup.failure = file.failure();
    lookup.text = file.readString(QStringLiteral("MESSAGES"), key, QString());
    return lookup;
}

QString GetMsgCaption(const QString& applicationTitle, const QList<CaptionRow>& table)
{
    const QString title = applicationTitle.toLower();
    if (title.isEmpty())
        return QString();
    for (const CaptionRow& row : table) {
        if (title.contains(row.keyword))
            return row.displayName;
    }
    return title;
}
