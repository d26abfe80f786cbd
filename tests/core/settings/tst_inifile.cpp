/*
 * Tests IniFile, which reads a settings file when it is constructed, answers case-insensitive
 * reads and writes from memory and writes the file back with save(). Tests either call parse() on
 * a string or write raw bytes to the path ProgramFolder gives, then compare serialize() or the
 * saved bytes with a canonical form: CRLF line ends, comments, stray lines and blank lines
 * dropped, and a blank line after each section. Other tests cover byte order marks, files without
 * a mark, and the failure record (action, reason, kind, path) that ok() and save() report after a
 * read or write fails.
 */
#include "common/ProgramFolder.h"
#include "core/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTest>

#ifdef Q_OS_UNIX
#include "common/FileSizeLimit.h"
#include <sys/stat.h>
#endif

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // Writes raw bytes over the settings file, so a test can hand IniFile an exact encoding;
    // returns the path to open.
    QString writeBytes(const QByteArray& bytes)
    {
        const QString path = m_folder.settingsFile();
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Reads back what save() wrote, for a byte-for-byte comparison.
    QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Supplies the settings-file path and the folder that every test works in.
    ProgramFolder m_folder{false};

private Q_SLOTS:
    void parsesAndWritesTheCanonicalForm()
    {
        IniFile ini(m_folder.settingsFile());
        // The input mixes CRLF, lone LF and lone CR line ends, blanks around headers, keys and
        // values, comments and a key before any section.
        ini.parse(QStringLiteral("; leading comment\r\nstray=before any section\r\n"
                                 "  [General]  \r\n\r\n  Language =  EN \r\n; comment\r\n"
                                 "[LANG]\nDE=Deutsch\rEN=English\n"
                                 "[general]\nWindowMax=1\n"));
        // The key before any section is dropped, [general] merges into [General] keeping the first
        // spelling, values lose their blanks and a blank line follows every section.
        QCOMPARE(ini.serialize(), QStringLiteral("[General]\r\nLanguage=EN\r\nWindowMax=1\r\n\r\n"
                                                 "[LANG]\r\nDE=Deutsch\r\nEN=English\r\n\r\n"));
    }

    void looksUpWithoutRegardToCase()
    {
        IniFile ini(m_folder.settingsFile());
        ini.parse(QStringLiteral("[GENERAL]\nLanguage=EN\nEmpty=\n"));
        // Section and key match whatever their case.
        QCOMPARE(ini.readString(QStringLiteral("general"), QStringLiteral("LANGUAGE"), QStringLiteral("DE")),
                 QStringLiteral("EN"));
        // A missing key gives the default passed in.
        QCOMPARE(ini.readString(QStringLiteral("GENERAL"), QStringLiteral("Missing"), QStringLiteral("x")),
                 QStringLiteral("x"));
        // A present entry gives its text even when empty.
        QCOMPARE(ini.readString(QStringLiteral("GENERAL"), QStringLiteral("Empty"), QStringLiteral("x")),
                 QString());
        // sectionExists ignores case too; LANG was never parsed.
        QVERIFY(ini.sectionExists(QStringLiteral("General")));
        QVERIFY(!ini.sectionExists(QStringLiteral("LANG")));
    }

    void addsNewEntriesAndSectionsAtTheEnd()
    {
        IniFile ini(m_folder.settingsFile());
        ini.parse(QStringLiteral("[A]\nx=1\n[B]\ny=2\n"));
        // z joins the end of [A]; X overwrites x but the stored spelling of the key stays.
        ini.writeString(QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3"));
        ini.writeString(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("9"));
        // C is a new section, so it goes after B; booleans are stored as 1 and 0.
        ini.writeBool(QStringLiteral("C"), QStringLiteral("On"), true);
        ini.writeBool(QStringLiteral("C"), QStringLiteral("Off"), false);
        QCOMPARE(ini.serialize(), QStringLiteral("[A]\r\nx=9\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n"
                                                 "[C]\r\nOn=1\r\nOff=0\r\n\r\n"));
        // Erasing ignores case as well, and the remaining sections keep their order.
        ini.eraseSection(QStringLiteral("b"));
        QCOMPARE(ini.sectionNames(), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
    }

    void readsIntegersAndBooleans_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "650" << 650;
        QTest::newRow("negative") << "-5" << -5;
        // Hex is read with a 0x or $ prefix in either case: 0x1F and $1f both give 31.
        QTest::newRow("hex 0x") << "0x1F" << 31;
        QTest::newRow("hex $") << "$1f" << 31;
        QTest::newRow("blanks around") << "  12  " << 12;
        // Any value that does not parse wholly as an int, including one beyond the int range,
        // yields the default 100.
        QTest::newRow("not a number") << "abc" << 100;
        QTest::newRow("empty") << "" << 100;
        QTest::newRow("trailing text") << "12px" << 100;
        QTest::newRow("too large") << "99999999999" << 100;
    }

    void readsIntegersAndBooleans()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        IniFile ini(m_folder.settingsFile());
        ini.parse(QStringLiteral("[GENERAL]\nRel=") + value + u'\n');
        QCOMPARE(ini.readInteger(QStringLiteral("GENERAL"), QStringLiteral("Rel"), 100), expected);
        // readBool reads the same text as a number: nonzero is true, and text that does not parse
        // gives the default true, matching the fallback 100.
        QCOMPARE(ini.readBool(QStringLiteral("GENERAL"), QStringLiteral("Rel"), true), expected != 0);
    }

    void keepsTheByteOrderMarkOnRewrite_data()
    {
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<QString>("encoding");
        // Each row pairs a mark with the encoding it stands for; the last has no mark and is
        // written as UTF-8.
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF") << "UTF-8";
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") << "UTF-16LE";
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") << "UTF-16BE";
        QTest::newRow("no mark") << QByteArray() << "UTF-8";
    }

    void keepsTheByteOrderMarkOnRewrite()
    {
        QFETCH(QByteArray, bom);
        QFETCH(QString, encoding);
        // The text is encoded in the row's encoding and put after the mark, if any.
        QStringEncoder encoder(qPrintable(encoding));
        const QString text = QStringLiteral("; comment\n[LANG]\nEL=Ελληνική\nRU=Русский\n");
        const QString path = writeBytes(bom + QByteArray(encoder.encode(text)));

        IniFile ini(path);
        // ok() confirms the read; the Greek value comes back intact only if the mark chose the
        // right decoder.
        QVERIFY(ini.ok());
        QCOMPARE(ini.readString(QStringLiteral("LANG"), QStringLiteral("EL"), QString()),
                 QStringLiteral("Ελληνική"));
        ini.writeString(QStringLiteral("GENERAL"), QStringLiteral("Rel"), QStringLiteral("110"));
        QVERIFY(ini.save());

        const QString expected = QStringLiteral("[LANG]\r\nEL=Ελληνική\r\nRU=Русский\r\n\r\n"
                                                "[GENERAL]\r\nRel=110\r\n\r\n");
        // The rewritten file starts with the same mark in the same encoding; the comment is gone
        // and the new section comes last.
        QCOMPARE(readBytes(path), bom + QByteArray(encoder.encode(expected)));
    }

    // A file without a mark (edited by hand, carried over from another
    // system) is read as UTF-8 when it is valid UTF-8, else as Windows-1252,
    // and written back in that same encoding, so no letter is lost. A file
    // that is UTF-8 but for some lines reads those lines alone as
    // Windows-1252 and is written back as UTF-8, so that a stray byte (in a
    // comment that is dropped, say) never turns its UTF-8 texts into mojibake.
    void fileWithoutMarkKeepsItsLetters_data()
    {
        // The two entry lines as UTF-8 bytes, put together into whole files by join.
        const QByteArray greek = "EL=\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAE\r\n";
        const QByteArray russian = "RU=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\n";
        // Concatenates up to four pieces; the unused ones default to empty.
        const auto join = [](const QByteArray& a, const QByteArray& b, const QByteArray& c = {},
                             const QByteArray& d = {}) -> QByteArray { return a + b + c + d; };
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("values");  // of [LANG] as read
        QTest::addColumn<QByteArray>("written"); // after EL=Ελληνική is added
        // Valid UTF-8 stays UTF-8, and the added entry is written in UTF-8 too.
        QTest::newRow("UTF-8") << QByteArray("[LANG]\r\nFR=Fran\xC3\xA7" "ais \xE2\x82\xAC \xF0\x9F\x98\x80\r\n\r\n")
                               << QStringList{QStringLiteral("FR=Français € 😀")}
                               << join("[LANG]\r\nFR=Fran\xC3\xA7" "ais \xE2\x82\xAC \xF0\x9F\x98\x80\r\n", greek, "\r\n");
        // Greek is outside Windows-1252: it survives only in a file with a mark or in UTF-8.
        QTest::newRow("Windows-1252") << QByteArray("[LANG]\r\nFR=Fran\xE7" "ais \x80 \x9C \x81\r\n\r\n")
                                      << QStringList{QStringLiteral("FR=Français € œ \u0081")}
                                      << QByteArray("[LANG]\r\nFR=Fran\xE7" "ais \x80 \x9C \x81\r\nEL=????????\r\n\r\n");
        // The odd byte is only in a comment, which is dropped on rewrite, so the rest is read and
        // written as UTF-8.
        QTest::newRow("stray byte in a comment") << join("[LANG]\r\n; caf\xE9\r\n", russian)
                                                 << QStringList{QStringLiteral("RU=Русский")}
                                                 << join("[LANG]\r\n", russian, greek, "\r\n");
        // A line before the first section is dropped, so its byte has no effect on how the rest is
        // read.
        QTest::newRow("stray byte before the first section") << join("caf\xE9\r\n[LANG]\r\n", russian)
                                                             << QStringList{QStringLiteral("RU=Русский")}
                                                             << join("[LANG]\r\n", russian, greek, "\r\n");
        // A line without = is dropped like a comment, with the same result.
        QTest::newRow("stray byte in a line without =") << join("[LANG]\r\ncaf\xE9\r\n", russian)
                                                        << QStringList{QStringLiteral("RU=Русский")}
                                                        << join("[LANG]\r\n", russian, greek, "\r\n");
        // With the comment dropped only ASCII is left, and the output with the new entry is UTF-8.
        QTest::newRow("ASCII with a stray byte in a comment") << QByteArray("[LANG]\r\n;\xE9\r\nFR=French\r\n")
                                                              << QStringList{QStringLiteral("FR=French")}
                                                              << join("[LANG]\r\nFR=French\r\n", greek, "\r\n");
        // Only the line that is not valid UTF-8 is read as Windows-1252; on save it is written in
        // UTF-8 like the rest.
        QTest::newRow("one Windows-1252 entry among UTF-8 ones")
            << join("[LANG]\r\nFR=Fran\xE7" "ais\r\n", russian)
            << QStringList{QStringLiteral("FR=Français"), QStringLiteral("RU=Русский")}
            << join("[LANG]\r\nFR=Fran\xC3\xA7" "ais\r\n", russian, greek, "\r\n");
        // A UTF-8 lead byte with nothing after it makes that line read as Windows-1252, so the
        // byte becomes the letter Ã and is written back as that letter in UTF-8.
        QTest::newRow("UTF-8 cut short in a line") << join("[LANG]\r\nFR=Fran\xC3\r\n", russian)
                                                   << QStringList{QStringLiteral("FR=FranÃ"), QStringLiteral("RU=Русский")}
                                                   << join("[LANG]\r\nFR=Fran\xC3\x83\r\n", russian, greek, "\r\n");
    }

    void fileWithoutMarkKeepsItsLetters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        QFETCH(QByteArray, written);
        const QString path = writeBytes(bytes);
        IniFile ini(path);
        QVERIFY(ini.ok());
        // sectionValues gives key=value strings in file order.
        QCOMPARE(ini.sectionValues(QStringLiteral("LANG")), values);
        ini.writeString(QStringLiteral("LANG"), QStringLiteral("EL"), QStringLiteral("Ελληνική"));
        QVERIFY(ini.save());
        QCOMPARE(readBytes(path), written);
    }

    void missingFileReadsAsEmpty()
    {
        // A file that does not exist counts as read: ok() is true, there are no sections, and
        // reads return their defaults.
        IniFile ini(m_folder.path() + QStringLiteral("Data/none.ini"));
        QVERIFY(ini.ok());
        QVERIFY(ini.sectionNames().isEmpty());
        QCOMPARE(ini.readInteger(QStringLiteral("GENERAL"), QStringLiteral("WindowWidth"), 800), 800);
    }

    void unreadableFileReportsAnError()
    {
        // A folder in the place of the file cannot be read, not even by root.
        QDir().mkpath(m_folder.path() + QStringLiteral("Data/folder.ini"));
        IniFile ini(m_folder.path() + QStringLiteral("Data/folder.ini"));
        QVERIFY(!ini.ok());
        // A folder at the path is reported as IsFolder.
        QCOMPARE(ini.failure().reason, FailureReason::IsFolder);
    }

    // Saving what little was gathered in memory would wipe every section of
    // a file that is there but could not be read.
    void unreadableFileIsNeverSavedOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
#ifdef Q_OS_UNIX
        // A named pipe is a second kind of path that is there but is not a regular file.
        QTest::newRow("pipe") << "pipe";
#endif
    }

    void unreadableFileIsNeverSavedOver()
    {
        QFETCH(QString, kind);
        const QString path = m_folder.path() + QStringLiteral("Data/unreadable_") + kind + QStringLiteral(".ini");
        // The object that cannot be read is created at the path before IniFile opens it.
        if (kind == QLatin1String("folder"))
            QDir().mkpath(path);
#ifdef Q_OS_UNIX
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        IniFile ini(path);
        QVERIFY(!ini.ok());
        // The read failure is recorded as action Read, with a reason that matches the kind of
        // object.
        QCOMPARE(ini.failure().action, FileAction::Read);
        QCOMPARE(ini.failure().reason,
                 kind == QLatin1String("folder") ? FailureReason::IsFolder : FailureReason::NotRegular);
        QCOMPARE(ini.failure().kind, FileKind::SettingsFile);
        QCOMPARE(ini.failure().path, path);
        ini.writeString(QStringLiteral("TRANSLATE"), QStringLiteral("WindowLeft"), QStringLiteral("50"));
        // save() refuses because the file was never read, and reports that as a Write failure with
        // reason NotRead.
        QVERIFY(!ini.save());
        QCOMPARE(ini.failure().action, FileAction::Write);
        QCOMPARE(ini.failure().reason, FailureReason::NotRead);
        QCOMPARE(ini.failure().kind, FileKind::SettingsFile);
        QCOMPARE(ini.failure().path, path);
        // The object at the path is still there and still not a regular file.
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!QFileInfo(path).isFile());
    }

    void failedSaveReportsAndLeavesNoFile()
    {
        // The Missing folder is never created, so save() has no folder to write into.
        const QString path = m_folder.path() + QStringLiteral("Missing/the_zov.ini");
        IniFile ini(path);
        ini.writeString(QStringLiteral("GENERAL"), QStringLiteral("Rel"), QStringLiteral("110"));
        QVERIFY(!ini.save());
        // save() does not create the folder: it fails with NoFolder and no file appears.
        QCOMPARE(ini.failure().reason, FailureReason::NoFolder);
        QVERIFY(!QFile::exists(path));
    }

#ifdef Q_OS_UNIX
    void writeCutShortKeepsThePreviousFile()
    {
        const QByteArray before("[GENERAL]\r\nRel=110\r\n\r\n");
        const QString path = writeBytes(before);
        IniFile ini(path);
        // Two hundred entries make the new content much larger than the 64 bytes the limit allows
        // beyond the old file's size.
        for (int number = 0; number < 200; ++number)
            ini.writeString(QStringLiteral("TRANSPROGS"), QString::number(number), QStringLiteral("Program"));
        bool saved = true;
        {
            FileSizeLimit limit(before.size() + 64); // as on a full disk
            // save() runs while the limit is in force, so it runs out of room partway through.
            saved = ini.save();
        }
        QVERIFY(!saved);
        // Running out of room is reported as DiskFull.
        QCOMPARE(ini.failure().reason, FailureReason::DiskFull);
        // The old file is still there byte for byte, so the failed save did not write over it.
        QCOMPARE(readBytes(path), before);
    }
#endif
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
