/*
 * Sets up a program folder in a temporary directory: always the Data, Lang and Temp subfolders,
 * and optionally the delivered settings and every delivered language file, copied from the source
 * tree's resources. Paths are joined as plain strings, which relies on path() ending with a slash.
 */
#include "common/ProgramFolder.h"

#include <QDir>
#include <QFile>

QString resourcePath(const QString& relativePath)
{
    return QStringLiteral(ZOVANTA_SOURCE_DIR "/resources/") + relativePath;
}

QString deliveredLanguageFile(const QString& code)
{
    return resourcePath(QStringLiteral("Lang/the_zov_") + code + QStringLiteral(".lng"));
}

QStringList deliveredLanguages()
{
    const QString prefix = QStringLiteral("the_zov_");
    const QString suffix = QStringLiteral(".lng");
    QStringList codes;
    const QDir folder(resourcePath(QStringLiteral("Lang")));
    const QStringList files = folder.entryList({prefix + u'*' + suffix}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        codes.append(file.mid(prefix.size(), file.size() - prefix.size() - suffix.size()));
    return codes;
}

ProgramFolder::ProgramFolder(bool withDeliveredFiles)
{
    QDir root(m_dir.path());
    for (const char* folder : {"Data", "Lang", "Temp"})
        root.mkpath(QLatin1String(folder));
    if (!withDeliveredFiles)
        return;
    QFile::copy(resourcePath(QStringLiteral("Data/the_zov.ini")), settingsFile());
    for (const QString& code : deliveredLanguages())
        QFile::copy(deliveredLanguageFile(code), languageFile(code));
}

QString ProgramFolder::languageFile(const QString& code) const
{
    return path() + QStringLiteral("Lang/the_zov_") + code + QStringLiteral(".lng");
}

void ProgramFolder::writeFile(const QString& relativePath, const QByteArray& bytes) const
{
    QFile file(path() + relativePath);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray ProgramFolder::readFile(const QString& relativePath) const
{
    QFile file(path() + relativePath);
    // A missing or unreadable file gives an empty array, just as an empty file does.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
