/*
 * Builds the texts that the update check and the download show to the user. When a language file
 * was named, each message takes its text from that file by key; otherwise it uses a built-in
 * German, or German and English, text. Reasons, folders and paths are added after the text or
 * filled in as %1. Sizes and download speeds are written in the locale's binary units, without
 * decimals for whole units.
 */
#include "core/update/UpdateMessages.h"

#include "core/settings/MakerAddresses.h"
#include "core/lang/Messages.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// A size as the user reads it: "512 MiB", "1 KiB", "1.18 MiB".
QString sizeText(qint64 bytes, const QLocale& locale)
{
    qint64 unit = 1;
    // unit grows to the largest power of 1024 not above bytes. For 1,238,000 bytes it stops at
    // 1,048,576, which does not divide the size, so two decimals show ("1.18 MiB"). 1024 bytes
    // give unit 1024 and no decimals ("1 KiB"). Zero or fewer bytes leave unit at 1, also without
    // decimals.
    while (unit <= bytes / 1024)
        unit *= 1024;
    return locale.formattedDataSize(bytes, bytes % unit == 0 ? 0 : 2);
}

} // namespace

UpdateMessages::UpdateMessages(const QString& languageFile)
    : m_languageFile(languageFile)
    , m_useFile(!languageFile.trimmed().isEmpty())
{
}

QString UpdateMessages::message(const char* key, const QString& builtIn) const
{
    // With a file, the built-in text is never used, not even as a fallback for a key the file
    // lacks; whatever lookupLngMessage returns is shown.
    return m_useFile ? lookupLngMessage(QLatin1String(key), m_languageFile).text : builtIn;
}

QString UpdateMessages::emptyProgramName() const
{
    return message("MsgDLEmptyProgname",
                   QStringLiteral("DE: Der Programmname darf nicht leer sein - bitte wenden Sie sich an den Support!\r\n"
                                  "EN: The program name can not be empty - please contact the support!"));
}

QString UpdateMessages::checkFailed(const QString& reason) const
{
    // The reason follows after an empty line, with the file's text and with the built-in one
    // alike.
    return message("MsgErrorUpdate", QStringLiteral("DE: Beim Prüfen auf neue Updates ist ein Fehler aufgetreten:\r\n"
                                                    "EN: On checking for updates an error occurred:"))
           + kLineBreak + kLineBreak + reason;
}

QString UpdateMessages::notListed() const
{
    // %1 is filled after the lookup, so a language file's text also gets the support address
    // wherever it writes %1.
    return message("MsgUpdError3",
                   QStringLiteral("Fehler: Ihr Programm wurde in der Update-Tabelle nicht gefunden. "
                                  "Bitte wenden Sie sich an %1."))
        .arg(kSupportMailAddress);
}

QString UpdateMessages::unreadableRelease() const
{
    return message("MsgUpdError2", QStringLiteral("Fehler: Ihre Version ist nicht lesbar. Bitte wenden Sie sich an %1."))
        .arg(kSupportMailAddress);
}

QString UpdateMessages::newerRelease(const UpdateInformation& information, const QLocale& locale) const
{
    // The date is formatted in the caller's locale for both the built-in text and the file's text.
    const QString date = locale.toString(information.releaseDate, QLocale::ShortFormat);
    if (!m_useFile) {
        return QStringLiteral("Aktuell installiertes Release: ") + information.installedRelease + kLineBreak
               + kLineBreak + QStringLiteral("Verfügbares Release: ") + information.release + kLineBreak
               + QStringLiteral("Releasedatum: ") + date;
    }
    // The file gives bare labels, and each value is joined to its label after a blank; the
    // built-in text above carries its own labels with colons.
    return message("MsgUpdReleaseInstall", {}) + u' ' + information.installedRelease + u' ' + kLineBreak
           + kLineBreak + message("MsgUpdReleaseNew", {}) + u' ' + information.release + kLineBreak
           + message("MsgUpdReleaseDate", {}) + u' ' + date;
}

QString UpdateMessages::upToDate(const UpdateInformation& information, const QLocale& locale) const
{
    const QString date = locale.toString(information.releaseDate, QLocale::ShortFormat);
    if (!m_useFile)
        return QStringLiteral("Sie haben die aktuellste Version installiert!\r\nReleasedatum: ") + date;
    // The language files write the label with its colon, as the comparison
    // text needs it; a second one is not added.
    const QString dateLabel = message("MsgUpdReleaseDate", {});
    // A label such as "Release date:" gets a blank before the date, and "Release date" gets ": ".
    const QString separator = dateLabel.endsWith(u':') ? QStringLiteral(" ") : QStringLiteral(": ");
    return message("MsgUpdAktRelease", {}) + kLineBreak + dateLabel + separator + date;
}

QString UpdateMessages::downloadReady(const QString& folder) const
{
    if (!m_useFile) {
        return QStringLiteral("Das Herunterladen der Updatedatei wurde erfolgreich beendet.\r\n\r\n"
                              "Hinweise: Die heruntergeladene Datei wurde im Ordner \"%1\" gespeichert. Bitte "
                              "sichern Sie VOR dem Start der Updatedatei Ihren Programmordner!")
            .arg(folder);
    }
    // Only the second file text gets the folder, as its %1.
    return message("MsgUpdateDownloadReady1", {}) + kLineBreak + kLineBreak
           + message("MsgUpdateDownloadReady2", {}).arg(folder);
}

QString UpdateMessages::askReplacePackage(const QString& path) const
{
    // arg fills every %1, so the path appears in both language lines of the built-in text.
    return message("MsgUpdAskReplace",
                   QStringLiteral("DE: Die Datei \"%1\" gibt es schon. Durch die heruntergeladene ersetzen?\r\n"
                                  "EN: The file \"%1\" exists already. Replace it with the download?"))
        .arg(path);
}

QString UpdateMessages::downloadFailed(const QString& reason) const
{
    return message("MsgUpdDownloadFailed",
                   QStringLiteral("DE: Die Updatedatei konnte nicht heruntergeladen werden; es wurde keine Datei "
                                  "gespeichert.\r\nEN: The update file could not be downloaded; no file was saved."))
           + kLineBreak + kLineBreak + reason;
}

QString UpdateMessages::downloadCancelled() const
{
    return message("MsgUpdDownloadCancelled",
                   QStringLiteral("DE: Das Herunterladen wurde abgebrochen; es wurde keine Datei gespeichert.\r\n"
                                  "EN: The download was cancelled; no file was saved."));
}

QString UpdateMessages::packageTooLarge(qint64 maxBytes, const QLocale& locale) const
{
    // The limit is written with sizeText, so a limit of exactly 512 MiB reads without decimals.
    return message("MsgUpdPackageTooLarge",
                   QStringLiteral("DE: Die Updatedatei ist größer als %1; das Herunterladen wurde abgebrochen.\r\n"
                                  "EN: The update file is larger than %1; the download was stopped."))
        .arg(sizeText(maxBytes, locale));
}

QString UpdateMessages::downloadTooSlow(qint64 bytes, int periodMs, const QLocale& locale) const
{
    // The speed is bytes per second in whole bytes. 65,536 bytes over 2000 ms give 32,768, shown
    // as "32 KiB", and the period shows as "2" seconds. periodMs must not be 0, because it
    // divides. Both values are filled in one arg call, so a size text is never read as %2.
    return message("MsgUpdDownloadTooSlow",
                   QStringLiteral("DE: Der Server hat über %2 Sekunden weniger als %1 pro Sekunde gesendet; das "
                                  "Herunterladen wurde abgebrochen.\r\n"
                                  "EN: The server sent less than %1 a second over %2 seconds; the download was "
                                  "stopped."))
        .arg(sizeText(bytes * 1000 / periodMs, locale), locale.toString(periodMs / 1000.0));
}

QString UpdateMessages::badPackageAddress(const QString& address) const
{
    // The address follows on its own line, so the user sees exactly what was refused.
    return message("MsgUpdBadFileName",
                   QStringLiteral("DE: Die Adresse der Updatedatei nennt keinen gültigen Dateinamen:\r\n"
                                  "EN: The address of the update file names no valid file name:"))
           + kLineBreak + address;
}

QString UpdateMessages::missingLanguageFile(const QString& languageFile)
{
    // This text is built in both languages without reading any language file, and being static it
    // needs no UpdateMessages object.
    const QString quoted = u'"' + languageFile + u'"';
    return QStringLiteral("DE: Die Sprachdatei ") + quoted + QStringLiteral(" wurde nicht gefunden!\r\nEN: The language file ")
           + quoted + QStringLiteral(" was not found!");
}
