#include "core/app/ProgramVersion.h"
#include "core/update/Fields.h"
#include "core/update/PackageFileName.h"
#include "core/update/UpdateInformation.h"

#include <QStringEncoder>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral("THE_ZOV");
const QString kInstalled = QStringLiteral("1.3.0.0");
// The _DE or _EN part of these paths is what usesGermanNotes looks at when choosing the notes
// language.
const QString kGermanFile = QStringLiteral("/opt/zovanta/Lang/the_zov_DE.lng");
const QString kEnglishFile = QStringLiteral("/opt/zovanta/Lang/the_zov_EN.lng");

// Puts the program's own section header, with CRLF line ends, before the given keys.
QByteArray section(const QByteArray& keys)
{
    return "[THE_ZOV]\r\n" + keys;
}

// Without a language file argument the German path is used, so notes default to the DE keys.
UpdateInformation evaluate(const QByteArray& file, const QString& languageFile = kGermanFile)
{
    return evaluateUpdateInformation(file, kProgram, kInstalled, usesGermanNotes(languageFile),
                                     QLocale(QLocale::German, QLocale::Germany));
}

} // namespace

class TestUpdateInformation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << "." << 0;
        // Text made only of blanks counts as no field at all, the same as empty text.
        QTest::newRow("blanks only") << "   " << "." << 0;
        QTest::newRow("no separator") << "abc" << "." << 1;
        QTest::newRow("release") << "1.3.0" << "." << 3;
        // A trailing separator adds one more, empty field.
        QTest::newRow("empty last field") << "a.b." << "." << 3;
        QTest::newRow("empty middle field") << "a..b" << "." << 3;
        // ":::" holds only one non-overlapping "::", so the text splits into two fields.
        QTest::newRow("long separator without overlap") << "a:::b" << "::" << 2;
    }

    void countFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(int, count);
        QCOMPARE(CountFields(text, separator), count);
    }

    void getField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("field");
        // Fields are numbered from 1.
        QTest::newRow("patch of 1.3.0") << "1.3.0" << 3 << "0";
        // A field past the end comes back empty rather than failing.
        QTest::newRow("patch of 1.3") << "1.3" << 3 << "";
        QTest::newRow("first of empty") << "" << 1 << "";
        QTest::newRow("minor of 1.3.0") << "1.3.0" << 2 << "3";
        QTest::newRow("major of 1.3.0") << "1.3.0" << 1 << "1";
        QTest::newRow("last of a.b. is empty") << "a.b." << 3 << "";
        QTest::newRow("whole text without separator") << "13" << 1 << "13";
        QTest::newRow("beyond the count") << "1.3" << 4 << "";
        // An index below 1 gives the literal text "error", unlike an index past the end.
        QTest::newRow("n below 1") << "1.3" << 0 << "error";
    }

    void getField()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, field);
        QCOMPARE(GetField(text, QStringLiteral("."), n), field);
    }

    void programFileVersionHasFourNumbers()
    {
        // The running program's own version must be four dot-separated unsigned numbers; on
        // failure the message shows the version.
        const QString version = GetProgramFileVersion();
        QCOMPARE(CountFields(version, QStringLiteral(".")), 4);
        for (const QString& number : version.split(u'.')) {
            bool ok = false;
            number.toUInt(&ok);
            QVERIFY2(ok, qPrintable(version));
        }
    }

    void installedRelease_data()
    {
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QString>("release");
        QTest::newRow("build dropped") << "1.3.0.0" << "1.3.0";
        // A missing patch field is filled in as 0.
        QTest::newRow("no patch field") << "1.3" << "1.3.0";
        // Leading zeros are dropped and the fourth field is cut off.
        QTest::newRow("leading zeros of major and minor") << "01.03.5.9" << "1.3.5";
    }

    void installedRelease()
    {
        QFETCH(QString, fileVersion);
        QFETCH(QString, release);
        QCOMPARE(installedReleaseText(fileVersion), release);
    }

    // Against the installed 1.3.0.0.
    void releaseComparison_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("release");
        // The outcome is stored as an int so QFETCH need not handle the enum type.
        const auto row = [](const char* name, const QByteArray& keys, UpdateOutcome outcome, const char* release) {
            QTest::newRow(name) << keys << int(outcome) << QString::fromLatin1(release);
        };
        // "1.3" equals the installed 1.3.0. The release text is kept as written, not padded.
        row("1.3: same release", "Release=1.3\r\n", UpdateOutcome::UpToDate, "1.3");
        row("1.3.1: newer patch", "Release=1.3.1\r\n", UpdateOutcome::NewerRelease, "1.3.1");
        row("2.0.0: major wins", "Release=2.0.0\r\n", UpdateOutcome::NewerRelease, "2.0.0");
        // An older release is reported as UpToDate; there is no separate outcome for it.
        row("1.2.9: older", "Release=1.2.9\r\n", UpdateOutcome::UpToDate, "1.2.9");
        // Fields compare as numbers, so a minor of 10 is newer than 3.
        row("1.10.0: minor as a number", "Release=1.10.0\r\n", UpdateOutcome::NewerRelease, "1.10.0");
        // Only the first three fields take part in the comparison.
        row("1.3.0.7: fourth field ignored", "Release=1.3.0.7\r\n", UpdateOutcome::UpToDate, "1.3.0.7");
        row("13: no dot", "Release=13\r\n", UpdateOutcome::UnreadableRelease, "13");
        // A missing Release key reads as "0.0.0" and counts as older. A present but empty one, in
        // the next row, is unreadable instead.
        row("no Release: 0.0.0", "Date2=43831\r\n", UpdateOutcome::UpToDate, "0.0.0");
        row("present but empty Release", "Release=\r\n", UpdateOutcome::UnreadableRelease, "");
        row("letters in a field", "Release=1.x.0\r\n", UpdateOutcome::UnreadableRelease, "1.x.0");
        row("empty minor", "Release=2.\r\n", UpdateOutcome::UnreadableRelease, "2.");
        // A pre-release compares by the numbers before its name where they decide.
        row("2.0.beta: major decides", "Release=2.0.beta\r\n", UpdateOutcome::NewerRelease, "2.0.beta");
        row("1.4.rc1: minor decides", "Release=1.4.rc1\r\n", UpdateOutcome::NewerRelease, "1.4.rc1");
        row("1.2.beta: older", "Release=1.2.beta\r\n", UpdateOutcome::UpToDate, "1.2.beta");
        row("2.beta: major decides", "Release=2.beta\r\n", UpdateOutcome::NewerRelease, "2.beta");
        // 1.3 equals the installed major and minor, so the name "rc1" would have to decide. The
        // release is therefore unreadable.
        row("1.3.rc1: the numbers do not decide", "Release=1.3.rc1\r\n", UpdateOutcome::UnreadableRelease, "1.3.rc1");
        row("names without regard to case", "release=1.3.1\r\n", UpdateOutcome::NewerRelease, "1.3.1");
        // "$" marks a hexadecimal number, so this major is the smallest 32-bit integer. It is far
        // below 1 and reads as older.
        row("smallest 32-bit major", "Release=-$80000000.1.2\r\n", UpdateOutcome::UpToDate, "-$80000000.1.2");
    }

    void releaseComparison()
    {
        QFETCH(QByteArray, keys);
        QFETCH(int, outcome);
        QFETCH(QString, release);
        const UpdateInformation information = evaluate(section(keys));
        QCOMPARE(int(information.outcome), outcome);
        QCOMPARE(information.release, release);
        // The installed text is always the three-field form of kInstalled.
        QCOMPARE(information.installedRelease, QStringLiteral("1.3.0"));
    }

    void programSection_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("outcome");
        // A file without the program's section, with the section but no keys, empty, or not in INI
        // form yields NotListed.
        QTest::newRow("other programs only") << QByteArray("[OTHER]\r\nRelease=9.0\r\n") << int(UpdateOutcome::NotListed);
        QTest::newRow("section without keys") << QByteArray("[THE_ZOV]\r\n[OTHER]\r\nRelease=9.0\r\n")
                                              << int(UpdateOutcome::NotListed);
        QTest::newRow("empty file") << QByteArray() << int(UpdateOutcome::NotListed);
        // The section name matches without regard to case.
        QTest::newRow("section name in lower case") << QByteArray("[the_zov]\r\nRelease=1.3.1\r\n")
                                                    << int(UpdateOutcome::NewerRelease);
        QTest::newRow("not an INI file") << QByteArray("<html><body>Not Found</body></html>")
                                         << int(UpdateOutcome::NotListed);
    }

    void programSection()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, outcome);
        QCOMPARE(int(evaluate(file).outcome), outcome);
    }

    void releaseDate_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QDate>("date");
        // Date2 counts days so that day 1 is 31 December 1899, which puts day 43831 on 1 January
        // 2020.
        QTest::newRow("Date2 as a day number") << QByteArray("Date2=43831\r\n") << QDate(2020, 1, 1);
        QTest::newRow("Date2 day 1") << QByteArray("Date2=1\r\n") << QDate(1899, 12, 31);
        // 0xAB37 is 43831 in hexadecimal, so this is the same day as the decimal row.
        QTest::newRow("Date2 in hexadecimal") << QByteArray("Date2=0xAB37\r\n") << QDate(2020, 1, 1);
        // A usable Date2 wins over Date.
        QTest::newRow("Date2 before Date") << QByteArray("Date2=43831\r\nDate=15.03.2021\r\n") << QDate(2020, 1, 1);
        // A Date2 of -1 or a non-number falls back to Date in day.month.year form, where the
        // two-digit year 21 reads as 2021.
        QTest::newRow("Date2 -1 reads Date") << QByteArray("Date2=-1\r\nDate=15.03.21\r\n") << QDate(2021, 3, 15);
        QTest::newRow("Date with a four-digit year") << QByteArray("Date=15.03.2021\r\n") << QDate(2021, 3, 15);
        QTest::newRow("Date2 not a number reads Date") << QByteArray("Date2=soon\r\nDate=15.03.2021\r\n")
                                                       << QDate(2021, 3, 15);
        // With no usable date the result is day 1, 31 December 1899.
        QTest::newRow("Date not a date") << QByteArray("Date=next week\r\n") << QDate(1899, 12, 31);
        QTest::newRow("no dates") << QByteArray("Release=1.3\r\n") << QDate(1899, 12, 31);
    }

    void releaseDate()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QDate, date);
        QCOMPARE(evaluate(section("Release=1.3.1\r\n" + keys)).releaseDate, date);
    }

    // Optional: where the file names no usable size, the program's own limit alone counts.
    void packageSizes_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<qint64>("zipSize");
        QTest::addColumn<qint64>("sevenZipSize");
        // UpdateDLZipSize gives the zip size and UpdateDLSize the 7z size. "$400" is hexadecimal
        // 1024.
        QTest::newRow("both") << QByteArray("UpdateDLZipSize=1000\r\nUpdateDLSize=$400\r\n") << qint64(1000)
                              << qint64(1024);
        QTest::newRow("none") << QByteArray() << qint64(-1) << qint64(-1);
        // Zero, negative, non-numeric and at-least-2^32 values all give -1, meaning no size.
        QTest::newRow("zero") << QByteArray("UpdateDLZipSize=0\r\n") << qint64(-1) << qint64(-1);
        QTest::newRow("negative") << QByteArray("UpdateDLZipSize=-5\r\n") << qint64(-1) << qint64(-1);
        QTest::newRow("not a number") << QByteArray("UpdateDLSize=big\r\n") << qint64(-1) << qint64(-1);
        QTest::newRow("beyond 32 bits") << QByteArray("UpdateDLSize=4294967296\r\n") << qint64(-1) << qint64(-1);
    }

    void packageSizes()
    {
        QFETCH(QByteArray, keys);
        QFETCH(qint64, zipSize);
        QFETCH(qint64, sevenZipSize);
        const UpdateInformation information = evaluate(section("Release=1.3.1\r\n" + keys));
        QCOMPARE(information.zipSize, zipSize);
        QCOMPARE(information.sevenZipSize, sevenZipSize);
    }

    void notes_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("languageFile");
        QTest::addColumn<QStringList>("notes");
        // Each expected notes list starts with a header line and a line holding a single blank,
        // then the note lines.
        const QByteArray both = "CountDE=1\r\nDE1=Neu\r\nCountEN=1\r\nEN1=New\r\n";
        QTest::newRow("German language file") << both << kGermanFile
                                              << QStringList{"Versionshinweise:", " ", "Neu"};
        QTest::newRow("English language file") << both << kEnglishFile << QStringList{"Version Notes:", " ", "New"};
        // With no language file path the German notes are chosen.
        QTest::newRow("no language file") << both << QString() << QStringList{"Versionshinweise:", " ", "Neu"};
        // "_DE" anywhere in the path picks German, even in a folder name.
        QTest::newRow("_DE in a folder name") << both << "/home/a_DE/Lang/the_zov_EN.lng"
                                              << QStringList{"Versionshinweise:", " ", "Neu"};
        // The match is case-sensitive, so "_de" leaves the English notes.
        QTest::newRow("_de in lower case") << both << "/home/a_de/Lang/the_zov_EN.lng"
                                           << QStringList{"Version Notes:", " ", "New"};
        // The count decides the number of lines, so a missing DE2 becomes an empty line.
        QTest::newRow("CountDE 2 with only DE1") << QByteArray("CountDE=2\r\nDE1=Neu\r\n") << kGermanFile
                                                 << QStringList{"Versionshinweise:", " ", "Neu", ""};
        // Without a usable count there are no notes at all, not even the header.
        QTest::newRow("no count") << QByteArray("DE1=Neu\r\n") << kGermanFile << QStringList();
        QTest::newRow("negative count") << QByteArray("CountDE=-3\r\nDE1=Neu\r\n") << kGermanFile << QStringList();
        // Only the chosen language's count is read, so an English file gets nothing from
        // German-only notes.
        QTest::newRow("German count only, English file") << QByteArray("CountDE=1\r\nDE1=Neu\r\n") << kEnglishFile
                                                         << QStringList();
        QTest::newRow("present empty line") << QByteArray("CountEN=2\r\nEN1=\r\nEN2=b\r\n") << kEnglishFile
                                            << QStringList{"Version Notes:", " ", "", "b"};
    }

    void notes()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, languageFile);
        QFETCH(QStringList, notes);
        QCOMPARE(evaluate(section("Release=1.3.1\r\n" + keys), languageFile).notes, notes);
    }

    void hugeNoteCountIsBounded()
    {
        const UpdateInformation information = evaluate(section("Release=1.3.1\r\nCountDE=2000000000\r\n"));
        QVERIFY(information.notes.size() > 2);
        // A huge count is capped at 1000 note lines after the two header lines.
        QVERIFY(information.notes.size() <= 2 + 1000);
    }

    void packageAddressesAndLongValues()
    {
        const QByteArray longText(3000, 'x');
        const UpdateInformation information = evaluate(
            section("Release=1.3.1\r\nUpdateDLZip=https://h/upd/prog_1_3_1.zip\r\nUpdateDL=\r\nCountDE=1\r\nDE1="
                    + longText + "\r\n"));
        QCOMPARE(information.zipUrl, QStringLiteral("https://h/upd/prog_1_3_1.zip"));
        QCOMPARE(information.sevenZipUrl, QString());
        // An empty UpdateDL gives an empty 7z address. A 3000-character value is cut to 2047
        // characters.
        QCOMPARE(information.notes.last(), QString(2047, u'x'));
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("[THE_ZOV]\r\nRelease=1.3.1\r\nCountDE=1\r\nDE1=Größer – 5 €\r\n");
        // The same text is given as UTF-16 LE with a byte-order mark, as UTF-8 with a mark, and as
        // Windows-1252 bytes without one. Each must decode to the same note.
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16 with mark") << QByteArray(utf16.encode(text));
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF" + text.toUtf8());
        QTest::newRow("Windows-1252") << QByteArray("[THE_ZOV]\r\nRelease=1.3.1\r\nCountDE=1\r\nDE1=Gr\xF6\xDF"
                                                    "er \x96 5 \x80\r\n");
    }

    void encodings()
    {
        QFETCH(QByteArray, bytes);
        const UpdateInformation information = evaluate(bytes);
        QCOMPARE(int(information.outcome), int(UpdateOutcome::NewerRelease));
        // The last note line shows whether the non-ASCII characters survived decoding.
        QCOMPARE(information.notes.last(), QStringLiteral("Größer – 5 €"));
    }

    void packageFileNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        // The local name is the last path segment, percent-decoded, with any query and fragment
        // left out.
        QTest::newRow("zip") << "https://zovanta.example/upd/prog_1_3_1.zip" << "prog_1_3_1.zip";
        QTest::newRow("percent-decoded") << "http://127.0.0.1:8080/a/prog%201.7z" << "prog 1.7z";
        QTest::newRow("query and fragment left out") << "http://h/upd/p.zip?x=1#top" << "p.zip";
        QTest::newRow("empty address") << "" << "";
        // An address that ends in a folder, or has no path, gives no name.
        QTest::newRow("folder") << "http://h/upd/" << "";
        QTest::newRow("host only") << "http://h" << "";
        // After decoding, "." and ".." are refused, and so is any name holding a slash, backslash,
        // colon or control character. Each of these gives an empty name.
        QTest::newRow("dot dot") << "http://h/upd/.." << "";
        QTest::newRow("encoded dot dot") << "http://h/upd/%2E%2E" << "";
        QTest::newRow("encoded slash") << "http://h/upd/..%2F..%2Fevil.zip" << "";
        QTest::newRow("encoded backslash") << "http://h/upd/..%5C..%5Cevil.zip" << "";
        QTest::newRow("backslash") << "http://h/upd/..\\..\\evil.zip" << "";
        QTest::newRow("drive colon") << "http://h/upd/C%3Aevil.zip" << "";
        QTest::newRow("control character") << "http://h/upd/a%0Ab.zip" << "";
        QTest::newRow("single dot") << "http://h/upd/." << "";
    }

    void packageFileNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(packageFileName(address), name);
    }
};

QTEST_GUILESS_MAIN(TestUpdateInformation)
#include "tst_updateinformation.moc"
