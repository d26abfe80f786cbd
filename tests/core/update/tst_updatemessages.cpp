/*
 * Checks UpdateMessages, which yields the texts shown around an update check and a download. Built
 * with no language file, or with a blank path, it gives fixed bilingual or German texts. Built
 * with a language file, it reads each text from that file's [MESSAGES] section and fills %1 and %2
 * with a path, the support address, a reason, or sizes formatted by the given locale.
 * languageFile() writes such a file into a temporary folder that lives as long as the test object.
 */
#include "core/update/UpdateMessages.h"

#include "core/settings/MakerAddresses.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// German formatting gives short dates as dd.MM.yy and a decimal comma, as the expected texts show.
const QLocale kGerman(QLocale::German, QLocale::Germany);

// A NewerRelease result going from 1.3.0 to 1.3.1, dated 1 January 2020, shared by several rows.
UpdateInformation newerRelease()
{
    UpdateInformation information;
    information.outcome = UpdateOutcome::NewerRelease;
    information.release = QStringLiteral("1.3.1");
    information.installedRelease = QStringLiteral("1.3.0");
    information.releaseDate = QDate(2020, 1, 1);
    return information;
}

} // namespace

class TestUpdateMessages : public QObject
{
    Q_OBJECT

private:
    // QTemporaryDir removes the folder and the language file written into it when the test object
    // is destroyed.
    QTemporaryDir m_dir;

    // Writes the file as UTF-8 with a byte-order mark and CRLF line ends, rewriting the same path
    // on each call. A write failure stops the whole run through qFatal.
    QString languageFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("the_zov_EN.lng"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the language file");
        file.write("\xEF\xBB\xBF[MESSAGES]\r\n"
                   "MsgUpdReleaseInstall=Installed release:\r\n"
                   "MsgUpdReleaseNew=Available release:\r\n"
                   "MsgUpdReleaseDate=Release date:\r\n"
                   "MsgUpdAktRelease=You have the latest version installed!\r\n"
                   "MsgUpdateDownloadReady1=Done.\r\n"
                   "MsgUpdateDownloadReady2=See %1.\r\n"
                   "MsgUpdDownloadFailed=Download failed.\r\n"
                   "MsgErrorUpdate=Check failed:\r\n"
                   "MsgUpdError3=Not listed: write to %1.\r\n"
                   "MsgUpdAskReplace=Replace %1?\r\n"
                   "MsgUpdPackageTooLarge=Larger than %1.\r\n"
                   "MsgUpdDownloadTooSlow=Below %1/s over %2 s.\r\n");
        return path;
    }

private Q_SLOTS:
    void builtInTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // An empty path selects the built-in texts.
        const UpdateMessages builtIn{QString()};
        QTest::newRow("empty program name")
            << builtIn.emptyProgramName()
            << "DE: Der Programmname darf nicht leer sein - bitte wenden Sie sich an den Support!\r\n"
               "EN: The program name can not be empty - please contact the support!";
        // The reason follows the two-language heading after a blank line.
        QTest::newRow("check failed") << builtIn.checkFailed(QStringLiteral("Host zovanta.example not found"))
                                      << "DE: Beim Prüfen auf neue Updates ist ein Fehler aufgetreten:\r\n"
                                         "EN: On checking for updates an error occurred:\r\n\r\n"
                                         "Host zovanta.example not found";
        // The support address as the build sets it.
        QTest::newRow("not listed") << builtIn.notListed()
                                    << "Fehler: Ihr Programm wurde in der Update-Tabelle nicht gefunden. "
                                       "Bitte wenden Sie sich an " + kSupportMailAddress + ".";
        QTest::newRow("unreadable") << builtIn.unreadableRelease()
                                    << "Fehler: Ihre Version ist nicht lesbar. Bitte wenden Sie sich an "
                                       + kSupportMailAddress + ".";
        // The built-in layout puts a blank line between the installed and the available release,
        // with the date in short German form.
        QTest::newRow("newer release") << builtIn.newerRelease(newerRelease(), kGerman)
                                       << "Aktuell installiertes Release: 1.3.0\r\n\r\nVerfügbares Release: 1.3.1\r\n"
                                          "Releasedatum: 01.01.20";
        QTest::newRow("up to date") << builtIn.upToDate(newerRelease(), kGerman)
                                    << "Sie haben die aktuellste Version installiert!\r\nReleasedatum: 01.01.20";
        // The folder the package really went to.
        QTest::newRow("download ready")
            << builtIn.downloadReady(QStringLiteral("/home/anna/.local/share/Zovanta/Update/"))
            << "Das Herunterladen der Updatedatei wurde erfolgreich beendet.\r\n\r\nHinweise: Die heruntergeladene "
               "Datei wurde im Ordner \"/home/anna/.local/share/Zovanta/Update/\" gespeichert. Bitte sichern Sie VOR "
               "dem Start der Updatedatei Ihren Programmordner!";
        QTest::newRow("replace the package")
            << builtIn.askReplacePackage(QStringLiteral("/opt/Update/p.zip"))
            << "DE: Die Datei \"/opt/Update/p.zip\" gibt es schon. Durch die heruntergeladene ersetzen?\r\n"
               "EN: The file \"/opt/Update/p.zip\" exists already. Replace it with the download?";
        QTest::newRow("missing language file")
            << UpdateMessages::missingLanguageFile(QStringLiteral("/x/the_zov_FR.lng"))
            << "DE: Die Sprachdatei \"/x/the_zov_FR.lng\" wurde nicht gefunden!\r\n"
               "EN: The language file \"/x/the_zov_FR.lng\" was not found!";
        // In the C locale an exact 512 MiB is shown without decimals.
        QTest::newRow("package too large")
            << builtIn.packageTooLarge(qint64(512) * 1024 * 1024, QLocale::c())
            << "DE: Die Updatedatei ist größer als 512 MiB; das Herunterladen wurde abgebrochen.\r\n"
               "EN: The update file is larger than 512 MiB; the download was stopped.";
        // 60 KiB sent over 60000 ms is 1 KiB a second over 60 seconds, so the first argument is
        // bytes and the second milliseconds.
        QTest::newRow("download too slow")
            << builtIn.downloadTooSlow(60 * 1024, 60000, QLocale::c())
            << "DE: Der Server hat über 60 Sekunden weniger als 1 KiB pro Sekunde gesendet; das Herunterladen wurde "
               "abgebrochen.\r\nEN: The server sent less than 1 KiB a second over 60 seconds; the download was "
               "stopped.";
        // A path of blanks alone is treated like no language file.
        QTest::newRow("blank path is no language file")
            << UpdateMessages(QStringLiteral("  ")).upToDate(newerRelease(), kGerman)
            << "Sie haben die aktuellste Version installiert!\r\nReleasedatum: 01.01.20";
    }

    void builtInTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void textsFromTheLanguageFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const UpdateMessages messages(languageFile());
        // Unlike the built-in text, the file-based form has a blank before the first CRLF.
        QTest::newRow("newer release") << messages.newerRelease(newerRelease(), kGerman)
                                       << "Installed release: 1.3.0 \r\n\r\nAvailable release: 1.3.1\r\n"
                                          "Release date: 01.01.20";
        // The label already ends in a colon: none is added.
        QTest::newRow("up to date") << messages.upToDate(newerRelease(), kGerman)
                                    << "You have the latest version installed!\r\nRelease date: 01.01.20";
        // %1 takes the folder as given, without quotes.
        QTest::newRow("download ready") << messages.downloadReady(QStringLiteral("/opt/Zovanta/Update/"))
                                        << "Done.\r\n\r\nSee /opt/Zovanta/Update/.";
        QTest::newRow("check failed with the reason") << messages.checkFailed(QStringLiteral("HTTP 404 Not Found"))
                                                      << "Check failed:\r\n\r\nHTTP 404 Not Found";
        // The support address fills %1.
        QTest::newRow("support address filled in") << messages.notListed()
                                                   << "Not listed: write to " + kSupportMailAddress + ".";
        QTest::newRow("replace the package") << messages.askReplacePackage(QStringLiteral("p.zip")) << "Replace p.zip?";
        QTest::newRow("failure with its reason") << messages.downloadFailed(QStringLiteral("HTTP 404"))
                                                 << "Download failed.\r\n\r\nHTTP 404";
        // An announced size is seldom a whole number of its unit.
        QTest::newRow("package larger than announced") << messages.packageTooLarge(1234567, kGerman)
                                                       << "Larger than 1,18 MiB.";
        // 1000 bytes in 300 ms is about 3.25 KiB a second, and 300 ms is shown as 0,3 seconds.
        QTest::newRow("download too slow") << messages.downloadTooSlow(1000, 300, kGerman)
                                           << "Below 3,25 KiB/s over 0,3 s.";
        // A key absent from the file yields an empty text; there is no fallback to the built-in
        // wording.
        QTest::newRow("key missing in the file") << messages.emptyProgramName() << "";
    }

    void textsFromTheLanguageFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QTEST_GUILESS_MAIN(TestUpdateMessages)
#include "tst_updatemessages.moc"
