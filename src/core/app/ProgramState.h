#pragma once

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
    // The folder of the program; Data/, Lang/ and Temp/ lie below it.
    explicit ProgramState(const QString& programFolder, QObject* parent = nullptr);

    QString sPath;     // program folder, with a trailing "/"
    QString sPathData; // settings file and job file
    QString sPathLang; // interface language files
    QString sPathTemp; // the temporary text file
    QString sPathFile; // the job file

    QString sLang;      // interface language code, such as "DE"
    QString sLangFile;  // its language file
    QStringList slLang; // the offered interface languages, as "code=name"
    QString sPathGT;    // web translator address template (from the settings file)
    QString sMakerUrl;  // the maker's web site (from the settings file)
    bool bOLM = false;  // mail through Outlook

    QString settingsFilePath() const { return sPathData + QStringLiteral("the_zov.ini"); }
    QString languageFileOf(const QString& code) const;
    // True when a language code is set and its file exists.
    bool hasLanguageFile() const;

    // Sets sLang and sLangFile and tells the listeners, when the code changed.
    void setLanguage(const QString& code);

Q_SIGNALS:
    void languageChanged();
};
