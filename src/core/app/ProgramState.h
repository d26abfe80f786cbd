#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// What the program's windows share: the program folders, the interface
// language, the web translator address and the mail-client choice. main()
// creates it once; every window takes it by reference. Changing the interface
// language tells every listener, so open windows can localise themselves anew.
class ProgramState : public QObject
{
    Q_OBJECT

public:
    // The folder of the program; Data/, Lang/ and Temp/ lie below it. When
    // the program folder's Data/ cannot be written (installed read-only) and a
    // user folder is given, the settings file, the job file and Temp/ live in
    // the user folder instead, and so do downloaded updates; the settings file
    // is seeded there from the delivered one at the first start. Language files and the quick-start
    // documents are always read from the program folder.
    explicit ProgramState(const QString& programFolder, const QString& userFolder = QString(),
                          QObject* parent = nullptr);

    QString sPath;     // program folder, with a trailing "/"
    QString sPathData; // settings file and job file
    QString sPathLang; // interface language files
    QString sPathTemp; // the temporary text file
    QString sPathFile; // the job file
    QString sPathUpdate; // downloaded update packages

    QString sLang;      // interface language code, such as "DE"
    QString sLangFile;  // its language file
    QStringList slLang; // the offered interface languages, as "code=name"
    QString sPathGT;    // web translator address template (from the settings file)
    QString sMakerUrl;  // the maker's web site (from the settings file)
    bool bOLM = false;  // mail through Outlook
    // Keys of translation services that no secret store could keep, by the
    // name they would be kept under: held for this run only, never written.
    QHash<QString, QString> runKeys;

    QString settingsFilePath() const { return sPathData + QStringLiteral("the_zov.ini"); }
    QString languageFileOf(const QString& code) const;
    // True when a language code is set and its file exists.
    bool hasLanguageFile() const;
    // True when the settings, the job file and Temp/ live in the user folder.
    bool usesUserFolder() const { return m_usesUserFolder; }

    // Sets sLang and sLangFile and tells the listeners, when the code changed.
    void setLanguage(const QString& code);

Q_SIGNALS:
    void languageChanged();

private:
    bool m_usesUserFolder = false;
};
