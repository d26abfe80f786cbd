/*
 * Drives the command-line program at ZOVANTA_CLI as a child process and checks its exit status,
 * standard output and error, and the bytes of the files it leaves. The tests cover argument errors
 * (status 2), failures (status 1), extract and merge with the "#n#" markers, carrying an earlier
 * translation over, the check command's reports, backups, line-break choices, and, on Unix only,
 * special files and a capped address space. Most tests share one temporary folder, m_dir, and
 * reuse file names, so each test writes its inputs before running the program.
 */
#include "common/LineFileHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include "common/ChildProcess.h"
#include "common/SpecialFiles.h"
#endif

namespace {

// status stays -1 unless the process ended normally; out and err are decoded as UTF-8.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run runCli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZOVANTA_CLI), arguments);
    // Waits at most 30000 ms for the program.
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The output lines of a check run without those of one kind.
QStringList outputLinesWithout(const Run& run, const QString& kind)
{
    // SkipEmptyParts drops the empty piece after the final newline.
    QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([&](const QString& line) { return line.contains(QStringLiteral(": %1: ").arg(kind)); });
    return lines;
}

// Gives UTF-16LE without a mark; the tests put the fffe mark in front themselves.
QByteArray utf16LE(QStringView text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return encoder.encode(text);
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Shared by all tests and removed when the object is destroyed; names such as dest.lng and
    // texts.txt are written by more than one test.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void showsHelp()
    {
        const Run run = runCli({QStringLiteral("--help")});
        QCOMPARE(run.status, 0);
        // The help text has to name the usage of extract and merge.
        QVERIFY(run.out.contains(QStringLiteral("zovanta-cli extract --source FILE --dest FILE --texts FILE")));
        QVERIFY(run.out.contains(QStringLiteral("zovanta-cli merge --dest FILE --translations FILE")));
    }

    void refusesWrongArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // s.lng is never written; every row expects a usage error, not a file error.
        const QString s = path(QStringLiteral("s.lng"));
        QTest::newRow("nothing") << QStringList() << "no command given";
        QTest::newRow("unknown command") << QStringList({"split"}) << "unknown command \"split\"";
        QTest::newRow("unknown option") << QStringList({"merge", "--skip", "1"}) << "\"merge\" takes no option --skip";
        QTest::newRow("value missing") << QStringList({"extract", "--source"}) << "option --source needs a value";
        // A bare word after the command is refused rather than taken as a file.
        QTest::newRow("stray word") << QStringList({"extract", "s.lng"}) << "unexpected argument \"s.lng\"";
        QTest::newRow("option twice") << QStringList({"merge", "--dest", "a", "--dest", "b"})
                                      << "option --dest given twice";
        // A command given with only some of its required options names the first one it lacks.
        QTest::newRow("required option missing") << QStringList({"extract", "--source", s, "--dest", "d"})
                                                 << "option --texts is required";
        QTest::newRow("unknown encoding")
            << QStringList({"extract", "--source", s, "--dest", "d", "--texts", "t", "--encoding", "UTF-16"})
            << "unknown encoding \"UTF-16\"";
        // --skip accepts only whole numbers of 0 or more; "two" is refused.
        QTest::newRow("skip not a number") << QStringList({"extract", "--source", s, "--dest", "d", "--texts", "t",
                                                           "--skip", "two"})
                                           << "--skip needs a whole number of 0 or more";
        QTest::newRow("empty separator") << QStringList({"extract", "--source", s, "--dest", "d", "--texts", "t",
                                                         "--separator="})
                                         << "--separator must not be empty";
        QTest::newRow("expect not a number") << QStringList({"merge", "--dest", "d", "--translations", "t",
                                                             "--expect", "many"})
                                             << "--expect needs a whole number of 0 or more";
        // "./d" and "d" are the same file once the path is resolved, so the texts file would
        // overwrite the destination.
        QTest::newRow("texts over the destination") << QStringList({"extract", "--source", s, "--dest", "d",
                                                                    "--texts", "./d"})
                                                    << "--texts and --dest name the same file";
        // Giving only one of the two earlier files is refused.
        QTest::newRow("earlier source alone") << QStringList({"extract", "--source", s, "--dest", "d", "--texts", "t",
                                                              "--reuse-source", "old.lng"})
                                              << "--reuse-source and --reuse-dest go together";
        // Encoding names are checked for the earlier files too: "latin1" is refused here and
        // "UTF-16" above, while usesTheOptionsGiven accepts "Unicode".
        QTest::newRow("unknown earlier encoding")
            << QStringList({"extract", "--source", s, "--dest", "d", "--texts", "t", "--reuse-source", "o",
                            "--reuse-dest", "p", "--reuse-encoding", "latin1"})
            << "unknown encoding \"latin1\"";
        // check needs --dest like extract, with the same message.
        QTest::newRow("check without destination") << QStringList({"check", "--source", s})
                                                   << "option --dest is required";
        QTest::newRow("check with unknown encoding")
            << QStringList({"check", "--source", s, "--dest", "d", "--encoding", "EBCDIC"})
            << "unknown encoding \"EBCDIC\"";
        // The translate arguments shared by the rows below, each of which adds or changes one
        // option.
        const QStringList translate{"translate", "--source", s, "--dest", "d", "--from", "en", "--to", "es"};
        QTest::newRow("translate without service") << translate + QStringList{"--url", "http://127.0.0.1:2737"}
                                                   << "option --service is required";
        QTest::newRow("unknown service") << translate + QStringList{"--service", "google", "--url", "http://x"}
                                         << "unknown service \"google\"";
        QTest::newRow("service not at an http address")
            << translate + QStringList{"--service", "apertium", "--url", "ftp://x/"}
            << "--url needs an http or https address";
        // At least one request must be allowed at a time, so 0 is refused.
        QTest::newRow("no requests at once")
            << translate + QStringList{"--service", "deepl", "--url", "https://api-free.deepl.com", "--parallel", "0"}
            << "--parallel needs a whole number of 1 or more";
        // "lf" is refused; writesTheLineBreaksAsked shows that "SOURCE" is accepted, so case does
        // not matter there.
        QTest::newRow("unknown line breaks") << QStringList({"extract", "--source", s, "--dest", "d", "--texts", "t",
                                                             "--line-breaks", "lf"})
                                             << "--line-breaks takes crlf or source";
        QTest::newRow("translate without target language")
            << QStringList{"translate", "--source", s, "--dest", "d", "--service", "deepl", "--url", "http://x",
                           "--from", "en"}
            << "option --to is required";
    }

    void refusesWrongArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = runCli(arguments);
        // Usage errors end with status 2, and nothing reaches standard output.
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    void extractsAndMerges()
    {
        const QString source = path(QStringLiteral("source.lng"));
        const QString dest = path(QStringLiteral("dest.lng"));
        const QString texts = path(QStringLiteral("texts.txt"));
        writeBytes(source, "# head=line\n[S]\nOK=OK\nGr=Grüße\nn=12\n");
        // "# head=line" begins with the prefix "#" and is kept as it is, and so is "n=12", which
        // is not counted. That leaves the two texts OK and Grüße.
        Run run = runCli({QStringLiteral("extract"), QStringLiteral("--source"), source, QStringLiteral("--dest"), dest,
                          QStringLiteral("--texts"), texts, QStringLiteral("--prefix"), QStringLiteral("#")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("texts: 2\n"));
        // The texts file is UTF-8 with a mark and a CR LF after every text.
        QCOMPARE(readBytes(texts), QByteArray("\xEF\xBB\xBFOK\r\nGr\xC3\xBC\xC3\x9F" "e\r\n"));
        // The destination gets a mark and CR LF breaks, and the values are replaced in order by
        // #0# and #1#.
        QCOMPARE(readBytes(dest), QByteArray("\xEF\xBB\xBF# head=line\r\n[S]\r\nOK=#0#\r\nGr=#1#\r\nn=12\r\n"));

        const QString translations = path(QStringLiteral("translations.txt"));
        // The translations are UTF-16LE with a mark, LF breaks and no final break, and merge still
        // reads both lines.
        writeBytes(translations, QByteArray::fromHex("fffe") + utf16LE(u"Okay\nGrüße"));
        run = runCli({QStringLiteral("merge"), QStringLiteral("--dest"), dest, QStringLiteral("--translations"),
                      translations});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("markers replaced: 2\ntranslated lines: 2\nmarkers left: 0\n"));
        QVERIFY(run.err.isEmpty());
        // Merge keeps the destination's mark and CR LF breaks while putting the translations in.
        QCOMPARE(readBytes(dest),
                 QByteArray("\xEF\xBB\xBF# head=line\r\n[S]\r\nOK=Okay\r\nGr=Gr\xC3\xBC\xC3\x9F" "e\r\nn=12\r\n"));
    }

    void usesTheOptionsGiven()
    {
        const QString source = path(QStringLiteral("source.txt"));
        const QString dest = path(QStringLiteral("dest.txt"));
        const QString texts = path(QStringLiteral("texts.txt"));
        writeBytes(source, QByteArray::fromHex("fffe") + utf16LE(u"a:b\nc:é\n"));
        // This run uses the "--texts=" form, reads a UTF-16 source with --encoding Unicode, skips
        // the first line "a:b" and splits at ":". That leaves only "é" to extract.
        const Run run = runCli({QStringLiteral("extract"), QStringLiteral("--source"), source,
                                QStringLiteral("--dest"), dest, QStringLiteral("--texts=") + texts,
                                QStringLiteral("--encoding"), QStringLiteral("Unicode"), QStringLiteral("--skip"),
                                QStringLiteral("1"), QStringLiteral("--separator=:")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("texts: 1\n"));
        QCOMPARE(readBytes(texts), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n"));
        // The destination is read back as Unicode, in the source's encoding, with the skipped line
        // unchanged.
        QCOMPARE(readLines(dest, LineEncoding::Unicode), QStringList({"a:b", "c:#0#"}));
    }

    // The earlier files here are UTF-16 and the new ones UTF-8.
    void carriesAnEarlierTranslationOver()
    {
        const QString oldSource = path(QStringLiteral("old-en.lng"));
        const QString oldDest = path(QStringLiteral("old-de.lng"));
        writeBytes(oldSource, QByteArray::fromHex("fffe") + utf16LE(u"[S]\r\nOK=OK\r\nGone=Gone\r\nGr=Greetings\r\n"));
        writeBytes(oldDest, QByteArray::fromHex("fffe") + utf16LE(u"[S]\r\nOK=Okay\r\nGone=Weg\r\nGr=Grüße\r\n"));
        const QString source = path(QStringLiteral("en.lng"));
        const QString dest = path(QStringLiteral("de.lng"));
        const QString texts = path(QStringLiteral("texts.txt"));
        writeBytes(source, "[S]\nOK=OK\nGr=Greetings!\nNew=New\n");
        const QStringList extract{QStringLiteral("extract"), QStringLiteral("--source"), source,
                                  QStringLiteral("--dest"), dest, QStringLiteral("--texts"), texts,
                                  QStringLiteral("--reuse-source"), oldSource, QStringLiteral("--reuse-dest"), oldDest,
                                  QStringLiteral("--reuse-encoding"), QStringLiteral("Unicode")};
        // With no destination yet, the first run makes no backup and prints no "backup:" line.
        QFile::remove(dest);
        Run run = runCli(extract);
        QCOMPARE(run.status, 0);
        // OK is unchanged and reuses "Okay". "Greetings" became "Greetings!" (changed, #0#), New
        // is new (#1#) and Gone has left the source. texts: 2 counts the changed and new texts.
        QCOMPARE(run.out, QStringLiteral("texts: 2\nreused: 1\nchanged: 1\nnew: 1\ngone: 1\nunmatched: 0\n"));
        QCOMPARE(readBytes(texts), QByteArray("\xEF\xBB\xBFGreetings!\r\nNew\r\n"));
        QCOMPARE(readBytes(dest), QByteArray("\xEF\xBB\xBF[S]\r\nOK=Okay\r\nGr=#0#\r\nNew=#1#\r\n"));

        // Now the source holds only OK. Gone and Gr are counted as gone against the earlier
        // source, and the existing destination is backed up first.
        writeBytes(source, "[S]\nOK=OK\n");
        run = runCli(extract);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("backup: %1\ntexts: 0\nreused: 1\nchanged: 0\nnew: 0\ngone: 2\nunmatched: 0\n")
                              .arg(QDir::toNativeSeparators(dest + QStringLiteral(".bak"))));
        QVERIFY2(run.err.contains(QStringLiteral("every text was carried over")), qPrintable(run.err));
        QCOMPARE(readBytes(texts), QByteArray("\xEF\xBB\xBF")); // the mark alone: no text
        QCOMPARE(readBytes(dest), QByteArray("\xEF\xBB\xBF[S]\r\nOK=Okay\r\n"));
    }

    void warnsWhenLinesAndMarkersDiffer()
    {
        const QString dest = path(QStringLiteral("dest.lng"));
        const QString translations = path(QStringLiteral("translations.txt"));
        writeBytes(dest, "a=#0#\nb=#1#\nc=#2#\n");
        // The translations file has a mark and two lines for three markers.
        writeBytes(translations, "\xEF\xBB\xBFx\ny\n");
        const Run run = runCli({QStringLiteral("merge"), QStringLiteral("--dest"), dest,
                                QStringLiteral("--translations"), translations});
        QCOMPARE(run.status, 0);
        // The first two markers are replaced and the third is left. The mismatch only warns, and
        // the status stays 0.
        QCOMPARE(run.out, QStringLiteral("markers replaced: 2\ntranslated lines: 2\nmarkers left: 1\n"));
        QVERIFY2(run.err.contains(QStringLiteral("warning: 2 translated lines for 3 markers")), qPrintable(run.err));
    }

    // The texts file starts with a mark, so that reading it back drops exactly
    // that one: a text that starts with U+FEFF comes back whole.
    void textStartingWithAMarkSurvivesTheRoundTrip()
    {
        const QString source = path(QStringLiteral("bom-text.lng"));
        const QString dest = path(QStringLiteral("bom-dest.lng"));
        const QString texts = path(QStringLiteral("bom-texts.txt"));
        // The value of "a" starts with the UTF-8 mark bytes.
        writeBytes(source, "a=\xEF\xBB\xBFx\r\nb=y\r\n");
        QCOMPARE(runCli({QStringLiteral("extract"), QStringLiteral("--source"), source, QStringLiteral("--dest"), dest,
                         QStringLiteral("--texts"), texts})
                     .status,
                 0);
        // The texts file itself serves as the translations, so every text is merged back
        // unchanged.
        QCOMPARE(runCli({QStringLiteral("merge"), QStringLiteral("--dest"), dest, QStringLiteral("--translations"),
                         texts})
                     .status,
                 0);
        // The destination gains its own mark in front; the mark inside the value of "a" is kept.
        QCOMPARE(readBytes(dest), QByteArray("\xEF\xBB\xBF" "a=\xEF\xBB\xBFx\r\nb=y\r\n"));
    }

    // Lines not valid in the encoding would lose their bytes: refused with
    // the first line's number unless the user accepts it.
    void refusesInvalidLinesUnlessAccepted()
    {
        const QString source = path(QStringLiteral("cp1252.lng"));
        const QString dest = path(QStringLiteral("cp1252-dest.lng"));
        const QString texts = path(QStringLiteral("cp1252.txt"));
        writeBytes(source, "[S]\r\nOui=Fran\xE7" "ais\r\nOk=OK\r\nNon=d\xE9j\xE0\r\n");
        // Both outputs exist beforehand, so the refused run can be shown to have written neither.
        writeBytes(dest, "former");
        writeBytes(texts, "former texts");
        const QStringList arguments{QStringLiteral("extract"), QStringLiteral("--source"), source,
                                    QStringLiteral("--dest"), dest, QStringLiteral("--texts"), texts};
        Run run = runCli(arguments);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("line 2 is not valid UTF8 (2 lines would change)")), qPrintable(run.err));
        QCOMPARE(readBytes(dest), QByteArray("former"));
        QCOMPARE(readBytes(texts), QByteArray("former texts"));
        run = runCli(arguments + QStringList{QStringLiteral("--accept-invalid")});
        QCOMPARE(run.status, 0);
        // Once the invalid lines are accepted, the run goes through: the existing destination is
        // backed up, and all three values become texts.
        QCOMPARE(run.out, QStringLiteral("backup: %1.bak\ntexts: 3\n").arg(QDir::toNativeSeparators(dest)));
    }

    // The destination may hold marker-like text of its own; --expect gives the
    // number of texts the extraction handed over, which is what counts.
    void expectComparesWithTheExtractedTexts()
    {
        const QString dest = path(QStringLiteral("own-markers.lng"));
        const QString translations = path(QStringLiteral("own-translations.txt"));
        writeBytes(translations, "x\n");
        const QStringList arguments{QStringLiteral("merge"), QStringLiteral("--dest"), dest,
                                    QStringLiteral("--translations"), translations};
        // Without --expect, the "#1#" in the comment is counted too: 1 translated line against 2
        // markers, so a warning.
        writeBytes(dest, "; see #1#\na=#0#\n");
        Run run = runCli(arguments);
        QVERIFY2(run.err.contains(QStringLiteral("warning: 1 translated lines for 2 markers")), qPrintable(run.err));
        // The first merge changed the destination, so it is written again before the second run.
        writeBytes(dest, "; see #1#\na=#0#\n");
        run = runCli(arguments + QStringList{QStringLiteral("--expect"), QStringLiteral("1")});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        // The destination keeps its line breaks.
        QCOMPARE(readBytes(dest), QByteArray("\xEF\xBB\xBF; see #1#\na=x\n"));
    }

    void reportsFailures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // reportsFailures writes these files before every row: plain.lng holds one line starting
        // with ";", en.lng one plain key and out.lng "former".
        const QString source = path(QStringLiteral("plain.lng"));
        const QString dest = path(QStringLiteral("out.lng"));
        QTest::newRow("missing source") << QStringList({"extract", "--source", path("none.lng"), "--dest", dest,
                                                        "--texts", path("t.txt")})
                                        << "source file not found";
        // The "/./" path resolves to plain.lng, so the source would become the destination;
        // reportsFailures then checks that plain.lng is unchanged.
        QTest::newRow("source as destination") << QStringList({"extract", "--source", source, "--dest",
                                                               m_dir.path() + "/./plain.lng", "--texts", path("t.txt")})
                                               << "cannot write the destination";
        // With the prefix ";", the only line of plain.lng does not count as a text.
        QTest::newRow("no texts") << QStringList({"extract", "--source", source, "--dest", dest, "--texts",
                                                  path("t.txt"), "--prefix", ";"})
                                  << "no translatable text in the source";
        // The folder of the texts file does not exist, and the message gives the path in native
        // form.
        QTest::newRow("texts not writable") << QStringList({"extract", "--source", source, "--dest", dest, "--texts",
                                                            path("no-folder/t.txt")})
                                            << QStringLiteral("extraction failed: Could not write the file %1: its "
                                                              "folder does not exist")
                                                   .arg(QDir::toNativeSeparators(path("no-folder/t.txt")));
        QTest::newRow("missing earlier translation")
            << QStringList({"extract", "--source", path("en.lng"), "--dest", dest, "--texts", path("t.txt"),
                            "--reuse-source", path("en.lng"), "--reuse-dest", path("none.lng")})
            << QStringLiteral("cannot read the earlier files: Could not read the file %1: the file does not exist")
                   .arg(QDir::toNativeSeparators(path("none.lng")));
        // The earlier source may not be the destination of the same run.
        QTest::newRow("earlier source as destination")
            << QStringList({"extract", "--source", path("en.lng"), "--dest", dest, "--texts", path("t.txt"),
                            "--reuse-source", dest, "--reuse-dest", path("en.lng")})
            << "the earlier files are only read";
        // For merge, any existing file serves as the translations; only the destination is absent.
        QTest::newRow("missing destination") << QStringList({"merge", "--dest", path("none.lng"), "--translations",
                                                             source})
                                             << "file not found";
#ifdef Q_OS_UNIX
        // /dev/zero exists but is a device, so it is refused as a source.
        QTest::newRow("source is a device") << QStringList({"extract", "--source", "/dev/zero", "--dest", dest,
                                                            "--texts", path("t.txt")})
                                            << "the source is not a regular file: /dev/zero";
#endif
    }

    void reportsFailures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        writeBytes(path(QStringLiteral("plain.lng")), "; a=b\n");
        writeBytes(path(QStringLiteral("en.lng")), "a=b\n");
        writeBytes(path(QStringLiteral("out.lng")), "former");
        const Run run = runCli(arguments);
        // Every failure ends with status 1 and leaves the source's bytes as they were.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(readBytes(path(QStringLiteral("plain.lng"))), QByteArray("; a=b\n"));
        // The destination is checked only in rows with --reuse-dest; other rows may reach it.
        if (arguments.contains(QLatin1String("--reuse-dest")))
            QCOMPARE(readBytes(path(QStringLiteral("out.lng"))), QByteArray("former"));
    }

    // Lines pair by key: the destination's own comments move the others down,
    // and a key only one file has is named once, at its line.
    void checksTranslatedLines()
    {
        const QString source = path(QStringLiteral("check-en.lng"));
        const QString dest = path(QStringLiteral("check-de.lng"));
        writeBytes(source, "; Copy %1\n[Menu]\nOpen=&Open %s\nCopy=Copy %1 to %2\nTip=<b>Note</b>\nHelp=Help\n");
        writeBytes(dest, "; Kopiere\n; \xC3\x9C" "bersetzung: A.\n[Menu]\nOpen=\xC3\x96" "ffnen %s\n"
                         "Copy=Kopiere %1 nach %2\nTip=<b>Hinweis\nAbout=\xC3\x9C" "ber\n");
        const QStringList arguments{QStringLiteral("check"), QStringLiteral("--source"), source,
                                    QStringLiteral("--dest"), dest, QStringLiteral("--prefix"), QStringLiteral(";")};
        Run run = runCli(arguments);
        QCOMPARE(run.status, 1);
        // "Öffnen" lacks the "&" that "&Open" has, Tip lacks </b>, About exists only in the
        // translation and Help only in the source. Any finding gives status 1.
        QCOMPARE(run.out, QStringLiteral("line 4 (source 3): accelerator: 0 accelerators instead of 1\n"
                                         "line 6 (source 5): tag: missing </b>\n"
                                         "line 7: key: not in the source: About\n"
                                         "source line 6: key: not in the translation: Help\n"));

        // The same destination with the accelerator, the closing tag and Help added gives no
        // output and status 0.
        writeBytes(dest, "; Kopiere\n; \xC3\x9C" "bersetzung: A.\n[Menu]\nOpen=\xC3\x96&ffnen %s\n"
                         "Copy=Kopiere %1 nach %2\nTip=<b>Hinweis</b>\nHelp=Hilfe\n");
        run = runCli(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
    }

    // A .properties source is read with Java's escapes: an empty text is
    // reported, and an escape and its character count as the same.
    void checksPropertiesFilesAsJavaReadsThem()
    {
        const QString source = path(QStringLiteral("Messages_en.properties"));
        const QString dest = path(QStringLiteral("Messages_el.properties"));
        writeBytes(source, "# Menu\nLibrary=&Library\nSeparator=Column separator:\\t\nSave\\ as=Save as\n");
        writeBytes(dest, "# Greek\nLibrary=&\\u0392\\u03b9\\u03b2\\u03bb\\u03af\\u03b1\n"
                         "Separator=\xCE\x94\xCE\xB9\xCE\xB1\xCF\x87\xCF\x89\xCF\x81\xCE\xB9\xCF\x83\xCF\x84\xCE\xAE\xCF\x82:\\u0009\n"
                         "Save\\ as=\n");
        const Run run = runCli({QStringLiteral("check"), QStringLiteral("--source"), source, QStringLiteral("--dest"), dest});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QStringLiteral("line 4: empty: the translation is empty\n"));
    }

    // A real file checked against a copy of itself holds nothing but untranslated
    // texts; three lines broken on purpose show up, and nothing else.
    void findsLinesBrokenInARealFile()
    {
        const QString source = QStringLiteral(ZOVANTA_CORPUS_DIR "/inno-setup/Default.isl");
        // The corpus is optional: without the file the test is skipped.
        if (!QFileInfo::exists(source))
            QSKIP(qPrintable(QStringLiteral("corpus file not found: ") + source));
        QStringList lines = readLines(source, LineEncoding::Utf8);
        const QString dest = path(QStringLiteral("Default-broken.isl"));
        QVERIFY(writeLines(dest, LineEncoding::Utf8, lines));
        const QStringList arguments{QStringLiteral("check"), QStringLiteral("--source"), source,
                                    QStringLiteral("--dest"), dest, QStringLiteral("--prefix"), QStringLiteral(";")};
        // A copy of the file against itself may only produce untranslated findings.
        QCOMPARE(outputLinesWithout(runCli(arguments), QStringLiteral("untranslated")), QStringList());

        const auto breakLine = [&](const QString& key, const QString& from, const QString& to) {
            // The first line that wholly matches "key=.*"; the one-based line number is returned.
            const qsizetype index = lines.indexOf(QRegularExpression(key + QStringLiteral("=.*")));
            lines[index].replace(from, to);
            return index + 1;
        };
        // The title loses " - %1", one message has %3 turned into %4, and the all-users text loses
        // every "&".
        const qsizetype title = breakLine(QStringLiteral("SetupWindowTitle"), QStringLiteral(" - %1"), QString());
        const qsizetype error = breakLine(QStringLiteral("LastErrorMessage"), QStringLiteral("%3"), QStringLiteral("%4"));
        const qsizetype users = breakLine(QStringLiteral("PrivilegesRequiredOverrideAllUsers"), QStringLiteral("&"),
                                          QString());
        QVERIFY(writeLines(dest, LineEncoding::Utf8, lines));
        const Run run = runCli(arguments);
        QCOMPARE(run.status, 1);
        const auto at = [](qsizetype line, const QString& problem) -> QString {
            return QStringLiteral("line ") + QString::number(line) + QStringLiteral(": ") + problem;
        };
        // The three broken lines, and only they, are reported besides the untranslated ones.
        QCOMPARE(outputLinesWithout(run, QStringLiteral("untranslated")),
                 QStringList({at(title, QStringLiteral("qt: missing %1")),
                              at(error, QStringLiteral("qt: missing %3; extra %4")),
                              at(users, QStringLiteral("accelerator: 0 accelerators instead of 1"))}));
    }

    // Before a destination is replaced, it is kept beside it as NAME.bak
    // (one generation), and extract says where; the earlier translation may
    // then be the destination itself.
    void keepsTheFormerDestinationAndSaysWhere()
    {
        const QString source = path(QStringLiteral("bak-en.lng"));
        const QString dest = path(QStringLiteral("bak-de.lng"));
        const QString texts = path(QStringLiteral("bak-texts.txt"));
        writeBytes(source, "a=Open\nb=Close\n");
        const QStringList extract{QStringLiteral("extract"), QStringLiteral("--source"), source,
                                  QStringLiteral("--dest"), dest, QStringLiteral("--texts"), texts};
        Run run = runCli(extract);
        QCOMPARE(run.out, QStringLiteral("texts: 2\n"));
        // The destination did not exist before the first run, so there is no backup.
        QVERIFY(!QFile::exists(dest + QStringLiteral(".bak")));
        // A hand-edited destination with CR LF breaks and no mark stands in the place of the
        // extracted one.
        writeBytes(dest, "a=\xC3\x96" "ffnen\r\nb=Schlie\xC3\x9F" "en (by hand)\r\n");

        writeBytes(source, "a=Open\nb=Close\nc=New\n");
        // The earlier translation is the destination itself, read before it is replaced. a and b
        // are reused from it, and only c becomes a text.
        run = runCli(extract + QStringList{QStringLiteral("--reuse-source"), source, QStringLiteral("--reuse-dest"), dest});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.startsWith(QStringLiteral("backup: %1\ntexts: 1\nreused: 2\n")
                                        .arg(QDir::toNativeSeparators(dest + QStringLiteral(".bak")))),
                 qPrintable(run.out));
        // The backup holds exactly the bytes that were replaced.
        QCOMPARE(readBytes(dest + QStringLiteral(".bak")), QByteArray("a=\xC3\x96" "ffnen\r\nb=Schlie\xC3\x9F" "en (by hand)\r\n"));
        // The new destination has a mark, keeps both hand translations and gains c=#0#.
        QCOMPARE(readBytes(dest), QByteArray("\xEF\xBB\xBF" "a=\xC3\x96" "ffnen\r\nb=Schlie\xC3\x9F" "en (by hand)\r\nc=#0#\r\n"));
    }

    // --line-breaks source: the destination takes the source's line break
    // (that of its first line) after every line, and merge keeps it.
    void writesTheLineBreaksAsked_data()
    {
        QTest::addColumn<QString>("lineBreaks");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("merged");
        QTest::newRow("default") << QString() << QByteArray("a=x\nb=y\n") << QByteArray("\xEF\xBB\xBF" "a=X\r\nb=Y\r\n");
        // Not giving --line-breaks behaves like crlf, whatever the source uses.
        QTest::newRow("crlf") << "crlf" << QByteArray("a=x\nb=y\n") << QByteArray("\xEF\xBB\xBF" "a=X\r\nb=Y\r\n");
        QTest::newRow("source, LF") << "source" << QByteArray("a=x\nb=y\n") << QByteArray("\xEF\xBB\xBF" "a=X\nb=Y\n");
        // The CR source has no final break, yet every line gets a CR, the last one included.
        QTest::newRow("source, CR") << "SOURCE" << QByteArray("a=x\rb=y") << QByteArray("\xEF\xBB\xBF" "a=X\rb=Y\r");
        QTest::newRow("source, CR LF") << "source" << QByteArray("a=x\r\nb=y\r\n")
                                       << QByteArray("\xEF\xBB\xBF" "a=X\r\nb=Y\r\n");
    }

    void writesTheLineBreaksAsked()
    {
        QFETCH(QString, lineBreaks);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, merged);
        const QString sourcePath = path(QStringLiteral("breaks-en.properties"));
        const QString dest = path(QStringLiteral("breaks-de.properties"));
        const QString texts = path(QStringLiteral("breaks-texts.txt"));
        writeBytes(sourcePath, source);
        QStringList extract{QStringLiteral("extract"), QStringLiteral("--source"), sourcePath,
                            QStringLiteral("--dest"), dest, QStringLiteral("--texts"), texts};
        if (!lineBreaks.isEmpty())
            extract << QStringLiteral("--line-breaks") << lineBreaks;
        QCOMPARE(runCli(extract).status, 0);
        // The translations use CR LF in every row, so the destination's breaks come from extract
        // alone.
        writeBytes(path(QStringLiteral("breaks-translated.txt")), "X\r\nY\r\n");
        const Run run = runCli({QStringLiteral("merge"), QStringLiteral("--dest"), dest,
                                QStringLiteral("--translations"), path(QStringLiteral("breaks-translated.txt"))});
        QCOMPARE(run.status, 0);
        QCOMPARE(readBytes(dest), merged);
    }

    // A device, a pipe or a socket (or a link to one) as the destination or
    // the texts file is refused before anything is written: as the superuser
    // --dest /dev/null would otherwise replace the system's /dev/null.
    void refusesFilesThatAreNotRegular_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
#ifdef Q_OS_UNIX
        for (const QString& kind : specialFileKinds()) {
            QTest::addRow("extract, destination: %s", qPrintable(kind))
                << "extract" << "dest" << kind << "cannot write the destination: Could not write the file %1: it is not a regular file";
            QTest::addRow("extract, texts file: %s", qPrintable(kind))
                << "extract" << "texts" << kind << "extraction failed: Could not write the file %1: it is not a regular file";
            QTest::addRow("merge, destination: %s", qPrintable(kind))
                << "merge" << "dest" << kind << "not a regular file (a folder, a device or a pipe): %1";
        }
#endif
    }

    void refusesFilesThatAreNotRegular()
    {
#ifndef Q_OS_UNIX
        QSKIP("devices and pipes are made here only on Unix");
#else
        QFETCH(QString, command);
        QFETCH(QString, role);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // A folder of its own, so the special file and its checks stay out of m_dir.
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("en.lng"));
        const QString special = dir.filePath(QStringLiteral("special"));
        // "other" is the file for the role that is not under test; it has to stay uncreated.
        const QString other = dir.filePath(role == QLatin1String("dest") ? QStringLiteral("t.txt") : QStringLiteral("de.lng"));
        writeBytes(source, "a=b\n");
        // makeSpecialFile returns a reason when it cannot make that kind, and the row is then
        // skipped.
        if (const QString why = makeSpecialFile(special, kind); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QString dest = role == QLatin1String("dest") ? special : other;
        const QStringList arguments = command == QLatin1String("extract")
            ? QStringList{QStringLiteral("extract"), QStringLiteral("--source"), source, QStringLiteral("--dest"),
                          dest, QStringLiteral("--texts"), role == QLatin1String("texts") ? special : other}
            : QStringList{QStringLiteral("merge"), QStringLiteral("--dest"), dest, QStringLiteral("--translations"),
                          source};
        const Run run = runCli(arguments);
        QCOMPARE(run.status, 1);
        // The row's message carries %1 for the special file's path.
        QVERIFY2(run.err.contains(message.arg(special)), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // The special file is still of its kind, and neither the other file nor a backup was
        // written.
        QVERIFY(isStillSpecial(special));
        QVERIFY(!QFile::exists(other));
        QVERIFY(!QFile::exists(special + QStringLiteral(".bak")));
#endif
    }

    // A source too large for the memory (a sparse file of zero bytes: one
    // endless line) ends extract with a message and exit status 1, not with
    // an uncaught exception; the destination stays as it was.
    void aSourceTooLargeForTheMemoryIsReported()
    {
#ifndef Q_OS_UNIX
        QSKIP("the address space is limited here only on Unix");
#else
        const QString source = path(QStringLiteral("sparse.lng"));
        const QString dest = path(QStringLiteral("sparse-de.lng"));
        QFile file(source);
        // A sparse file of 3 << 30 = 3221225472 zero bytes, larger than the address-space limit
        // below.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(3) << 30));
        file.close();
        writeBytes(dest, "former");
        QProcess process;
        // Runs in the child before the program starts, capping its address space at 1 << 30 bytes.
        process.setChildProcessModifier([] { limitAddressSpace(qint64(1) << 30); });
        process.start(QStringLiteral(ZOVANTA_CLI), {QStringLiteral("extract"), QStringLiteral("--source"), source,
                                                    QStringLiteral("--dest"), dest, QStringLiteral("--texts"),
                                                    path(QStringLiteral("sparse-texts.txt"))});
        QVERIFY(process.waitForFinished(120000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // Removed before the checks, so a failing QCOMPARE, which returns early, does not leave
        // the large file behind.
        QFile::remove(source);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.contains(QStringLiteral("%1: it is too large for the memory of this computer").arg(source)),
                 qPrintable(err));
        QCOMPARE(readBytes(dest), QByteArray("former"));
        // No texts file is made either.
        QVERIFY(!QFile::exists(path(QStringLiteral("sparse-texts.txt"))));
#endif
    }

    void keepsTheDestinationWhenTheSourceIsMissing()
    {
        // extract with an absent source must fail without touching the existing destination.
        writeBytes(path(QStringLiteral("out.lng")), "former");
        const Run run = runCli({QStringLiteral("extract"), QStringLiteral("--source"), path(QStringLiteral("none")),
                                QStringLiteral("--dest"), path(QStringLiteral("out.lng")), QStringLiteral("--texts"),
                                path(QStringLiteral("t.txt"))});
        QCOMPARE(run.status, 1);
        QCOMPARE(readBytes(path(QStringLiteral("out.lng"))), QByteArray("former"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
