#include "common/ProgramFolder.h"

#include <QDir>
#include <QFile>

QString resourcePath(const QString& relativePath)
{
    return QStringLiteral(ZOVANTA_SOURCE_DIR "/resources/") + relativePath;
}

ProgramFolder::ProgramFolder(bool withDeliveredFiles)
{
    QDir root(m_dir.path());
    for (const char* folder : {"Data", "Lang", "Temp"})
        root.mkpath(QLatin1String(folder));
    if (!withDeliveredFiles)
        return;
    for (const QString& file : {QStringLiteral("Data/the_zov.ini"), QStringLiteral("Lang/the_zov_DE.lng"),
                                QStringLiteral("Lang/the_zov_EN.lng")})
        QFile::copy(resourcePath(file), path() + file);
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
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
