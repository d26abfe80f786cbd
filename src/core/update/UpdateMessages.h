#pragma once

#include "core/update/UpdateInformation.h"

#include <QLocale>
#include <QString>

// The update checker's texts. With a language file (a path that is not
// blank) they come from its [MESSAGES] section, a key missing there giving
// an empty text; without one they are built in, in German or in German and
// English. "\r\n" breaks the lines.
class UpdateMessages
{
public:
    explicit UpdateMessages(const QString& languageFile);

    bool usesLanguageFile() const { return m_useFile; }

    QString emptyProgramName() const;
    // `reason`: the transfer's own words (not found, no connection, timeout, certificate).
    QString checkFailed(const QString& reason) const;
    QString notListed() const;
    QString unreadableRelease() const;
    // The comparison shown above the notes when a newer release is available.
    QString newerRelease(const UpdateInformation& information, const QLocale& locale) const;
    QString upToDate(const UpdateInformation& information, const QLocale& locale) const;
    // `folder`: where the package was stored, as the user finds it.
    QString downloadReady(const QString& folder) const;
    QString askReplacePackage(const QString& path) const;
    QString downloadFailed(const QString& reason) const;
    QString downloadCancelled() const;
    // Why a download stopped, to follow downloadFailed: the package is
    // larger than `maxBytes`; fewer than `bytes` arrived in `periodMs`.
    QString packageTooLarge(qint64 maxBytes, const QLocale& locale) const;
    QString downloadTooSlow(qint64 bytes, int periodMs, const QLocale& locale) const;
    QString badPackageAddress(const QString& address) const;

    // Shown whenever a language file is given but missing; always built in.
    static QString missingLanguageFile(const QString& languageFile);

private:
    QString message(const char* key, const QString& builtIn) const;

    QString m_languageFile;
    bool m_useFile;
};
