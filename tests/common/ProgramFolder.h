#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program folder as installed (Data/, Lang/, Temp/ with the delivered
// settings and every delivered language file), in a temporary folder that goes away with it.
class ProgramFolder
{
public:
    // With `withDeliveredFiles` false the folders are there but empty.
    explicit ProgramFolder(bool withDeliveredFiles = true);

    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString settingsFile() const { return path() + QStringLiteral("Data/the_zov.ini"); }
    QString jobFile() const { return path() + QStringLiteral("Data/the_zov.grd"); }
    QString languageFile(const QString& code) const;

    void writeFile(const QString& relativePath, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relativePath) const;

private:
    QTemporaryDir m_dir;
};

// The delivered resource files of the source tree.
QString resourcePath(const QString& relativePath);

// The codes of the delivered interface language files (every the_zov_*.lng
// in the source tree's Lang folder), in alphabetical order, and one's path.
QStringList deliveredLanguages();
QString deliveredLanguageFile(const QString& code);
