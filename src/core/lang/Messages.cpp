#include "core/lang/Messages.h"

#include "core/settings/IniFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

const QString kInvalidMessageParameters =
    QStringLiteral("FEHLER: ungültige Parameter bei Suche nach Message");

const QList<CaptionRow> kCaptionTable = {};

namespace {

QString g_applicationTitle;

// What tells a file apart from the one read before: replacing it (written
// beside and renamed into its place, as this program saves its files),
// writing into it or changing its permissions changes one of them.
struct FileStamp
{
    qint64 size = -1;
    QDateTime modified;
    QDateTime changed;

    bool operator==(const FileStamp& other) const
    {
        return size == other.size && modified == other.modified && changed == other.changed;
    }
};

FileStamp stampOf(const QString& path)
{
    const QFileInfo info(path);
    return {info.size(), info.lastModified(), info.metadataChangeTime()};
}

// The [MESSAGES] section of the language file read last, by case-folded key.
struct MessageSection
{
    QString path;
    FileStamp stamp;
    FileFailure failure;
    QHash<QString, QString> texts;
};

MessageSection readMessageSection(const QString& path)
{
    MessageSection section{path, stampOf(path), {}, {}};
    const IniFile file(path, FileKind::File);
    section.failure = file.failure();
    for (const QString& entry : file.sectionValues(QStringLiteral("MESSAGES"))) {
        // Names hold no "="; the first of two equal names counts, as in the file.
        const qsizetype equals = entry.indexOf(u'=');
        section.texts.insert(entry.left(equals).toCaseFolded(), entry.mid(equals + 1));
    }
    return section;
}

// The program looks messages up on its user-interface thread only.
const MessageSection& messageSection(const QString& path)
{
    static MessageSection cached;
    if (cached.path != path || !(cached.stamp == stampOf(path)))
        cached = readMessageSection(path);
    return cached;
}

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
    const MessageSection& section = messageSection(languageFile);
    lookup.failure = section.failure;
    lookup.text = section.texts.value(key.toCaseFolded());
    return lookup;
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
