/*
 * Tests how text extraction reuses an earlier job's translation. ExtractTexts reads the earlier
 * source and destination, keeps the translated line for each unchanged key, and writes numbered
 * markers #n# on lines still to be translated; their texts go to a temp file and a clipboard. The
 * helpers write the three input files into one temporary directory, which init empties before each
 * test. The tests check the reuse counts, the destination bytes after a UTF-8 byte order mark,
 * error cases that must leave files untouched, the choice of the earlier job, and a run over a
 * large real properties file.
 */
#include "common/LineFileHelpers.h"
#include "common/MemoryClipboard.h"

#include "core/translate/EarlierJob.h"
#include "core/translate/Extraction.h"
#include "core/translate/Merge.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The destination and the temp file are expected to begin with the UTF-8 byte order mark even when
// no input file has one.
const int kUtf8 = int(LineEncoding::Utf8);
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// The counts as one text, so that a failed comparison shows them all.
QString describe(const ReuseCounts& counts)
{
    return QStringLiteral("reused %1, changed %2, new %3, gone %4, unmatched %5")
        .arg(counts.reused)
        .arg(counts.changed)
        .arg(counts.added)
        .arg(counts.gone)
        .arg(counts.unmatched);
}

// The lines of a file as bytes, split at LF with a CR before it dropped.
QList<QByteArray> byteLines(QByteArray bytes)
{
    // The mark is dropped first so that the first line's head compares equal to the heads in files
    // without one.
    if (bytes.startsWith(kUtf8Mark))
        bytes.remove(0, kUtf8Mark.size());
    // Chopping the final LF keeps split from giving an empty last line; "a=1\r\n" becomes the
    // single line "a=1".
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QByteArray headOf(const QByteArray& line)
{
    // The head is the key with its '=', so "a=Open" gives "a="; for a line without '=', indexOf
    // gives -1 and the head is empty.
    return line.left(line.indexOf('=') + 1);
}

bool isKeyLine(const QByteArray& line)
{
    // Lines starting with '#' are comments in these properties files and never count as keys, even
    // when they contain '='.
    return !line.startsWith('#') && line.contains('=');
}

// Key lines by head, a repeated head with its lines in order.
QHash<QByteArray, QList<QByteArray>> keyLines(const QList<QByteArray>& lines)
{
    // Lines with the same head keep their file order, so occurrence n of a head in one file can be
    // set against occurrence n in the other.
    QHash<QByteArray, QList<QByteArray>> byHead;
    for (const QByteArray& line : lines) {
        if (isKeyLine(line))
            byHead[headOf(line)].append(line);
    }
    return byHead;
}

} // namespace

class TestReuse : public QObject
{
    Q_OBJECT

private:
    // Every file of a test lives in the one temporary directory.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes the earlier source, earlier destination and new source; the destination and temp file
    // are only named, so their existence afterwards shows what the extraction wrote. New and
    // earlier files are both read as UTF-8 with "=" as separator.
    ExtractionInput inputFor(const QByteArray& earlierSource, const QByteArray& earlierDestination,
                             const QByteArray& newSource) const
    {
        writeBytes(path(QStringLiteral("old-source.lng")), earlierSource);
        writeBytes(path(QStringLiteral("old-dest.lng")), earlierDestination);
        writeBytes(path(QStringLiteral("source.lng")), newSource);
        ExtractionInput input;
        input.sourcePath = path(QStringLiteral("source.lng"));
        input.destinationPath = path(QStringLiteral("dest.lng"));
        input.tempFilePath = path(QStringLiteral("the_zov_tmp.txt"));
        input.encodingIndex = kUtf8;
        input.separator = QStringLiteral("=");
        input.earlier = EarlierFiles{path(QStringLiteral("old-source.lng")), path(QStringLiteral("old-dest.lng")), kUtf8};
        return input;
    }

    // Shared by all tests of the object; init removes its files so no test sees another's output.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        // Only plain files are removed, which is all the tests create.
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(path(name));
    }

    // Counts: reused, changed, new, gone, unmatched.
    void marksOnlyWhatNeedsTranslating_data()
    {
        QTest::addColumn<QByteArray>("earlierSource");
        QTest::addColumn<QByteArray>("earlierDestination");
        QTest::addColumn<QByteArray>("newSource");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("leadingLines");
        QTest::addColumn<QByteArray>("destination");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<QList<int>>("counts");

        // A and C changed, so those lines get #0# and #1# in line order while b keeps its
        // translation Y: one reused, two changed.
        QTest::newRow("changed texts, markers dense")
            << QByteArray("a=A\r\nb=B\r\nc=C\r\n") << QByteArray("a=X\r\nb=Y\r\nc=Z\r\n")
            << QByteArray("a=A2\r\nb=B\r\nc=C2\r\n") << "" << 0 << QByteArray("a=#0#\r\nb=Y\r\nc=#1#\r\n")
            << "A2\r\nC2\r\n" << QList<int>{1, 2, 0, 0, 0};
        // c is not in the earlier source, so it counts as new and gets the only marker; a and b
        // are reused in their new positions.
        QTest::newRow("new key") << QByteArray("a=Open\r\nb=Close\r\n") << QByteArray("a=Öffnen\r\nb=Schließen\r\n")
                                 << QByteArray("a=Open\r\nc=Save\r\nb=Close\r\n") << "" << 0
                                 << QByteArray("a=Öffnen\r\nc=#0#\r\nb=Schließen\r\n") << "Save\r\n"
                                 << QList<int>{2, 0, 1, 0, 0};
        // b no longer exists and counts as gone; c's text changed, so its earlier translation is
        // not taken.
        QTest::newRow("removed key") << QByteArray("a=Open\r\nb=Close\r\nc=Save\r\n")
                                     << QByteArray("a=Öffnen\r\nb=Schließen\r\nc=Sichern\r\n")
                                     << QByteArray("a=Open\r\nc=Save all\r\n") << "" << 0
                                     << QByteArray("a=Öffnen\r\nc=#0#\r\n") << "Save all\r\n"
                                     << QList<int>{1, 1, 0, 1, 0};
        // Keys are matched within their section, so after the swap each section still gets its own
        // translation: Ein under [B], Eins under [A].
        QTest::newRow("key repeated in two sections, sections swapped")
            << QByteArray("[A]\r\nk=One\r\n[B]\r\nk=One\r\n") << QByteArray("[A]\r\nk=Eins\r\n[B]\r\nk=Ein\r\n")
            << QByteArray("[B]\r\nk=One\r\n[A]\r\nk=One\r\n") << "" << 0
            << QByteArray("[B]\r\nk=Ein\r\n[A]\r\nk=Eins\r\n") << "" << QList<int>{2, 0, 0, 0, 0};
        // A key under a renamed section is a different key: it counts as new, and the one under
        // [Old] as gone.
        QTest::newRow("renamed section") << QByteArray("[Old]\r\nk=One\r\n") << QByteArray("[Old]\r\nk=Eins\r\n")
                                         << QByteArray("[New]\r\nk=One\r\n") << "" << 0
                                         << QByteArray("[New]\r\nk=#0#\r\n") << "One\r\n" << QList<int>{0, 0, 1, 1, 0};
        // An empty earlier translation is not reused; the line gets a marker and counts as
        // unmatched, not as changed.
        QTest::newRow("empty earlier translation") << QByteArray("a=Open\r\nb=Close\r\n")
                                                   << QByteArray("a=\r\nb=Schließen\r\n")
                                                   << QByteArray("a=Open\r\nb=Close\r\n") << "" << 0
                                                   << QByteArray("a=#0#\r\nb=Schließen\r\n") << "Open\r\n"
                                                   << QList<int>{1, 0, 0, 0, 1};
        // The text of n changed from 12 to twelve, so it counts as changed.
        QTest::newRow("number that became text") << QByteArray("n=12\r\na=Open\r\n") << QByteArray("n=12\r\na=Öffnen\r\n")
                                                 << QByteArray("n=twelve\r\na=Open\r\n") << "" << 0
                                                 << QByteArray("n=#0#\r\na=Öffnen\r\n") << "twelve\r\n"
                                                 << QList<int>{1, 1, 0, 0, 0};
        // Repeated keys pair by occurrence: the first k keeps X, the second changed from B to B2,
        // the third has no earlier occurrence and is new.
        QTest::newRow("repeated key matched in order")
            << QByteArray("k=A\r\nk=B\r\n") << QByteArray("k=X\r\nk=Y\r\n") << QByteArray("k=A\r\nk=B2\r\nk=C\r\n")
            << "" << 0 << QByteArray("k=X\r\nk=#0#\r\nk=#1#\r\n") << "B2\r\nC\r\n" << QList<int>{1, 1, 1, 0, 0};
        // The earlier source has two k lines but the translation only one, so neither k is taken
        // and both count as unmatched; a is still reused.
        QTest::newRow("repeated key not lined up in the translation")
            << QByteArray("k=A\r\nk=B\r\na=Open\r\n") << QByteArray("k=Y\r\na=Öffnen\r\n")
            << QByteArray("k=A\r\nk=B\r\na=Open\r\n") << "" << 0 << QByteArray("k=#0#\r\nk=#1#\r\na=Öffnen\r\n")
            << "A\r\nB\r\n" << QList<int>{1, 0, 0, 0, 2};
        // None of the earlier translation's keys occur in the source, so every line is unmatched.
        QTest::newRow("translation of another file") << QByteArray("a=Open\r\nb=Close\r\n")
                                                     << QByteArray("x=Öffnen\r\ny=Schließen\r\n")
                                                     << QByteArray("a=Open\r\nb=Close\r\n") << "" << 0
                                                     << QByteArray("a=#0#\r\nb=#1#\r\n") << "Open\r\nClose\r\n"
                                                     << QList<int>{0, 0, 0, 0, 2};
        // Earlier lines holding a marker, alone or inside text, are not reused; both lines get
        // fresh markers and count as unmatched.
        QTest::newRow("unfinished translation keeps no marker")
            << QByteArray("a=Open\r\nb=Close\r\n") << QByteArray("a=#0#\r\nb=Seite #1# von 3\r\n")
            << QByteArray("a=Open\r\nb=Close\r\n") << "" << 0 << QByteArray("a=#0#\r\nb=#1#\r\n")
            << "Open\r\nClose\r\n" << QList<int>{0, 0, 0, 0, 2};
        // Blanks at both ends, the escape sequences and %1 of the earlier translation come over
        // byte for byte.
        QTest::newRow("blanks, escapes and placeholders kept")
            << QByteArray("a= %1 file(s)\\n  \r\n") << QByteArray("a= %1 Datei(en)\\n\\t  \r\n")
            << QByteArray("a= %1 file(s)\\n  \r\n") << "" << 0 << QByteArray("a= %1 Datei(en)\\n\\t  \r\n") << ""
            << QList<int>{1, 0, 0, 0, 0};
        // With prefix ";" and one leading line, the Version line and the comment come from the new
        // source rather than the earlier translation.
        QTest::newRow("comments and leading lines come from the new source")
            << QByteArray("Version=6.4\r\n; Title=Old\r\na=Open\r\n") << QByteArray("Version=6.4\r\n; Titel=Alt\r\na=Öffnen\r\n")
            << QByteArray("Version=6.5\r\n; Title=New\r\na=Open\r\n") << ";" << 1
            << QByteArray("Version=6.5\r\n; Title=New\r\na=Öffnen\r\n") << "" << QList<int>{1, 0, 0, 0, 0};
    }

    void marksOnlyWhatNeedsTranslating()
    {
        QFETCH(QByteArray, earlierSource);
        QFETCH(QByteArray, earlierDestination);
        QFETCH(QByteArray, newSource);
        QFETCH(QString, prefix);
        QFETCH(int, leadingLines);
        QFETCH(QByteArray, destination);
        QFETCH(QString, texts);
        QFETCH(QList<int>, counts);

        ExtractionInput input = inputFor(earlierSource, earlierDestination, newSource);
        input.startPrefix = prefix;
        input.leadingLines = leadingLines;
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        // The nothing-to-translate message is expected exactly when no texts are listed.
        QCOMPARE(result.messageKey, texts.isEmpty() ? QStringLiteral("MsgNothingToTranslate") : QString());
        QVERIFY(!result.isError);
        const ReuseCounts expected{counts[0], counts[1], counts[2], counts[3], counts[4]};
        QCOMPARE(describe(result.reuse), describe(expected));
        // The number of texts listed must agree with the markers the reuse counts add up to.
        QCOMPARE(result.textCount, result.reuse.markers());
        QCOMPARE(readBytes(input.destinationPath), kUtf8Mark + destination);
        // The expected marked-line indices are read off the expected destination: lines ending in
        // =#n#. For the first row this gives 0 and 2.
        QList<qsizetype> markedLines;
        const QList<QByteArray> lines = byteLines(destination);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (QString::fromUtf8(lines.at(i)).contains(QRegularExpression(QStringLiteral("=#[0-9]+#$"))))
                markedLines.append(i);
        }
        QCOMPARE(result.newLines, markedLines);
        // The temp file carries the byte order mark before the texts; the clipboard gets the same
        // texts without it.
        QCOMPARE(readBytes(input.tempFilePath), kUtf8Mark + texts.toUtf8());
        QCOMPARE(memory.content, texts);
        // The earlier files are only read.
        QCOMPARE(readBytes(input.earlier->sourcePath), earlierSource);
        QCOMPARE(readBytes(input.earlier->destinationPath), earlierDestination);
    }

    // The earlier files are read in their own encoding; the reused text is
    // written in the new one.
    void readsTheEarlierFilesInTheirEncoding()
    {
        // inputFor writes empty earlier files, which the next lines replace with files in the
        // Unicode encoding; the earlier encoding index is set to match.
        ExtractionInput input = inputFor({}, {}, "a=Open\r\nb=Close all\r\n");
        input.earlier->encodingIndex = int(LineEncoding::Unicode);
        QVERIFY(writeLines(input.earlier->sourcePath, LineEncoding::Unicode, {"a=Open", "b=Close"}));
        QVERIFY(writeLines(input.earlier->destinationPath, LineEncoding::Unicode, {"a=Öffnen 😀", "b=Schließen"}));
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        // Only b's text changed, so one marker; a's line, with the emoji and the ß, must come
        // through the change of encoding unchanged.
        QCOMPARE(result.textCount, 1);
        QCOMPARE(readBytes(input.destinationPath), kUtf8Mark + QByteArray("a=Öffnen 😀\r\nb=#0#\r\n"));
    }

    // The markers and the count check of the merge work as without reuse.
    void mergesTheRemainingTexts()
    {
        // n and c are new, so two markers; a and b take their earlier translations.
        ExtractionInput input = inputFor("a=Open\r\nb=Close\r\n", "a=Öffnen\r\nb=Schließen\r\n",
                                         "a=Open\r\nn=New\r\nb=Close\r\nc=Copy\r\n");
        MemoryClipboard memory;
        QCOMPARE(ExtractTexts(input, memory).textCount, 2);
        // The translated texts are given in marker order: Neu replaces #0# on n, Kopieren replaces
        // #1# on c.
        MergeInput merge{input.destinationPath, kUtf8, QStringLiteral("Neu\r\nKopieren\r\n")};
        const MergeResult merged = MergeTranslation(merge);
        QVERIFY(merged.ok);
        // The merge must find as many markers as translated lines, as it does without reuse.
        QCOMPARE(merged.markerCount, merged.translatedLines);
        QCOMPARE(readBytes(input.destinationPath), kUtf8Mark + QByteArray("a=Öffnen\r\nn=Neu\r\nb=Schließen\r\nc=Kopieren\r\n"));
    }

    void nothingLeftLeavesTheClipboardAndAnEmptyList()
    {
        // Every text is reused, so nothing is left to translate.
        ExtractionInput input = inputFor("a=Open\r\n", "a=Öffnen\r\n", "a=Open\r\n");
        // A stale temp file and clipboard content show what the extraction rewrites when it lists
        // nothing.
        writeBytes(input.tempFilePath, "former texts\r\n");
        MemoryClipboard memory;
        memory.content = QStringLiteral("former clipboard");
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QStringLiteral("MsgNothingToTranslate"));
        QVERIFY(!result.isError);
        QCOMPARE(result.textCount, 0);
        QCOMPARE(readBytes(input.destinationPath), kUtf8Mark + QByteArray("a=Öffnen\r\n"));
        // The temp file is rewritten holding only the byte order mark, while the clipboard keeps
        // its former content.
        QCOMPARE(readBytes(input.tempFilePath), kUtf8Mark);
        QCOMPARE(memory.content, QStringLiteral("former clipboard"));
    }

    // The new destination may not take the place of an earlier file, however
    // spelt, unless it is the earlier translation and kept as the backup.
    void refusesToOverwriteAnEarlierFile_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("keepBackup");
        // Even "./old-dest.lng" names the earlier destination and is refused when no backup is
        // kept.
        QTest::newRow("earlier destination, no backup") << "old-dest.lng" << false;
        QTest::newRow("earlier destination, other spelling, no backup") << "./old-dest.lng" << false;
        // The earlier source is refused whether or not a backup is kept.
        QTest::newRow("earlier source") << "old-source.lng" << true;
        QTest::newRow("earlier source, no backup") << "old-source.lng" << false;
    }

    void refusesToOverwriteAnEarlierFile()
    {
        QFETCH(QString, destination);
        QFETCH(bool, keepBackup);
        ExtractionInput input = inputFor("a=Open\r\n", "a=Öffnen\r\n", "a=Open\r\nb=Close\r\n");
        // Replaces the destination inputFor set with the file under test, inside the same
        // directory.
        input.destinationPath = m_dir.path() + u'/' + destination;
        input.keepBackup = keepBackup;
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QStringLiteral("MsgReuseSameFile"));
        QVERIFY(result.isError);
        // On refusal, nothing is written: both earlier files are intact and no temp file exists.
        QCOMPARE(readBytes(input.earlier->sourcePath), QByteArray("a=Open\r\n"));
        QCOMPARE(readBytes(input.earlier->destinationPath), QByteArray("a=Öffnen\r\n"));
        QVERIFY(!QFile::exists(input.tempFilePath));
    }

    void sourceAsItsOwnTranslationGivesNothing()
    {
        // The earlier destination is pointed at the earlier source, so the "translation" of a is
        // its own source text.
        ExtractionInput input = inputFor("a=Open\r\n", {}, "a=Open\r\n");
        input.earlier->destinationPath = input.earlier->sourcePath;
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        // That line is not reused: it gets a marker and counts as unmatched.
        QCOMPARE(result.textCount, 1);
        QCOMPARE(result.reuse.unmatched, 1);
        QCOMPARE(readBytes(input.destinationPath), kUtf8Mark + QByteArray("a=#0#\r\n"));
    }

    void unreadableEarlierFileTouchesNothing()
    {
        ExtractionInput input = inputFor("a=Open\r\n", "a=Öffnen\r\n", "a=Open\r\n");
        // Removing the earlier destination makes it unreadable.
        QFile::remove(input.earlier->destinationPath);
        // A prewritten destination shows that the failed extraction leaves it as it was.
        writeBytes(input.destinationPath, "former destination");
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QStringLiteral("MsgErrorReuseFile"));
        QVERIFY(result.isError);
        QCOMPARE(result.failure.reason, FailureReason::NotFound);
        // The failure names the missing earlier destination, not some other file.
        QCOMPARE(result.failure.path, input.earlier->destinationPath);
        QCOMPARE(readBytes(input.destinationPath), QByteArray("former destination"));
        QVERIFY(!QFile::exists(input.tempFilePath));
    }

    void findsTheEarlierJob_data()
    {
        QTest::addColumn<QStringList>("releases"); // of jobs of the same program and languages
        QTest::addColumn<QString>("release");       // of the job at hand
        QTest::addColumn<QString>("found");          // empty: none

        // The job's own release is no earlier job, so nothing is found.
        QTest::newRow("no other release") << QStringList{"6.4"} << "6.4" << "";
        QTest::newRow("one earlier") << QStringList{"6.4"} << "6.5" << "6.4";
        // Releases compare as versions, so 6.10 ranks above 6.9 and 5.0.
        QTest::newRow("highest as version") << QStringList{"6.10", "6.9", "5.0"} << "7.0" << "6.10";
        // For release 6.5, 6.6 is chosen over 6.4, so the highest other release wins even when it
        // is later.
        QTest::newRow("a later one is offered too") << QStringList{"6.4", "6.6"} << "6.5" << "6.6";
        // " 6.5 " counts as the same release as 6.5 and is not offered.
        QTest::newRow("blanks around the release") << QStringList{" 6.5 "} << "6.5" << "";
    }

    void findsTheEarlierJob()
    {
        QFETCH(QStringList, releases);
        QFETCH(QString, release);
        QFETCH(QString, found);
        const TrcTrans job{QStringLiteral("JabRef"), release, QStringLiteral("EN"), QStringLiteral("DE")};
        QList<TrcTrans> jobs;
        // The program name differs in case and has a trailing blank, and the languages are lower
        // case, yet these jobs are expected to match.
        for (const QString& earlier : releases)
            jobs << TrcTrans{QStringLiteral("jabref "), earlier, QStringLiteral("en"), QStringLiteral("de")};
        // Never another program or other languages.
        jobs << TrcTrans{QStringLiteral("Other"), QStringLiteral("9.0"), QStringLiteral("EN"), QStringLiteral("DE")}
             << TrcTrans{QStringLiteral("JabRef"), QStringLiteral("9.0"), QStringLiteral("EN"), QStringLiteral("FR")}
             << TrcTrans{QStringLiteral("JabRef"), QStringLiteral("9.0"), QStringLiteral("FR"), QStringLiteral("DE")};
        const auto earlier = findEarlierJob(jobs, job);
        // With no earlier job, the expected release is empty.
        QCOMPARE(earlier ? earlier->sProgVersion : QString(), found);
    }

    // A real second release: JabRef's English file with a few texts changed,
    // a few keys added and two removed, over its English and German files as
    // the earlier job. Every unchanged text takes the German line byte for
    // byte; exactly the changed and added texts, and those the German file
    // lacks or leaves empty, get markers.
    void carriesARealTranslationOver()
    {
        // The corpus directory comes from the build; without the files the test is skipped rather
        // than failed.
        const QString corpus = QStringLiteral(ZOVANTA_CORPUS_DIR "/jabref");
        const QString english = corpus + QStringLiteral("/JabRef_en.properties");
        const QString german = corpus + QStringLiteral("/JabRef_de.properties");
        if (!QFile::exists(english) || !QFile::exists(german))
            QSKIP(qPrintable(QStringLiteral("JabRef_en/_de.properties not found in %1").arg(corpus)));

        const QList<QByteArray> englishLines = byteLines(readBytes(english));
        const QHash<QByteArray, QList<QByteArray>> englishKeys = keyLines(englishLines);
        const QHash<QByteArray, QList<QByteArray>> germanKeys = keyLines(byteLines(readBytes(german)));
        // The German line for occurrence n of a head, when it can be taken over:
        // the head occurs as often in both files, and the line has a text without a marker.
        const auto germanLine = [&](const QByteArray& head, qsizetype occurrence) -> QByteArray {
            const QList<QByteArray> lines = germanKeys.value(head);
            if (lines.size() != englishKeys.value(head).size() || occurrence >= lines.size())
                return {};
            const QByteArray line = lines.at(occurrence);
            // Longer than the head means the text after '=' is not empty; the pattern rejects
            // lines carrying a marker such as #0# or #12#.
            const bool usable = line.size() > head.size()
                && !QString::fromUtf8(line).contains(QRegularExpression(QStringLiteral("#(0|[1-9][0-9]*)#")));
            return usable ? line : QByteArray();
        };

        // The new release, made from the English file.
        QList<QByteArray> release;
        QSet<QByteArray> newTexts; // heads that must get a marker because of the change
        QSet<QByteArray> removed;
        int translatedSeen = 0;
        // Only candidates advance the counter, since the increment sits behind the short-circuit:
        // every 400th candidate is revised, except that the 800th and 1600th are dropped.
        for (const QByteArray& line : englishLines) {
            // Only keys that occur once are changed, so that no occurrence shifts.
            const bool candidate = isKeyLine(line) && englishKeys.value(headOf(line)).size() == 1
                && !germanLine(headOf(line), 0).isEmpty();
            if (candidate && ++translatedSeen % 400 == 0) {
                if (removed.size() < 2 && translatedSeen % 800 == 0) {
                    // A removed key is left out of the release, so the extraction should count it
                    // as gone.
                    removed.insert(headOf(line));
                    continue;
                }
                // Appending to the text keeps the head but changes the text, so the line must get
                // a marker.
                release << line + " (revised)";
                newTexts.insert(headOf(line));
                continue;
            }
            release << line;
            // After candidates 1, 1001 and 2001 a new key with an escaped-blank name is added;
            // these are the three added heads.
            if (candidate && translatedSeen % 1000 == 1) {
                const QByteArray added = "Zovanta\\ added\\ key\\ " + QByteArray::number(translatedSeen) + "=Added text";
                release << added;
                newTexts.insert(headOf(added));
            }
        }
        QCOMPARE(removed.size(), 2);
        // Subtracting the three added heads leaves the number of revised ones.
        const int changed = int(newTexts.size()) - 3;
        QVERIFY(changed >= 3);

        // The release is written with LF endings; byteLines drops any CR, so the line comparisons
        // below do not depend on it.
        writeBytes(path(QStringLiteral("JabRef_en_new.properties")), release.join('\n') + '\n');
        ExtractionInput input;
        input.sourcePath = path(QStringLiteral("JabRef_en_new.properties"));
        input.destinationPath = path(QStringLiteral("JabRef_de_new.properties"));
        input.tempFilePath = path(QStringLiteral("the_zov_tmp.txt"));
        input.encodingIndex = kUtf8;
        input.separator = QStringLiteral("=");
        // The "#" prefix lets the extraction treat the properties comments as comments.
        input.startPrefix = QStringLiteral("#");
        input.earlier = EarlierFiles{english, german, kUtf8};
        // This variant writes the texts to the temp file only, with no clipboard.
        const ExtractionResult result = ExtractTextsToFile(input);
        QCOMPARE(result.messageKey, QString());

        const QList<QByteArray> destination = byteLines(readBytes(input.destinationPath));
        // The destination must have one line for each release line, in the same order.
        QCOMPARE(destination.size(), release.size());
        int texts = 0;
        int marker = 0;
        int unmatched = 0;
        QHash<QByteArray, qsizetype> occurrences;
        // Walks the release, counting occurrences per head so repeated keys find the matching
        // German occurrence.
        for (qsizetype i = 0; i < release.size(); ++i) {
            const QByteArray& line = release.at(i);
            // Comment and blank lines are copied from the release unchanged.
            if (!isKeyLine(line)) {
                QCOMPARE(destination.at(i), line);
                continue;
            }
            ++texts;
            const QByteArray head = headOf(line);
            const QByteArray german = germanLine(head, occurrences[head]++);
            // An unchanged key with a usable German line must carry that line byte for byte.
            if (!newTexts.contains(head) && !german.isEmpty()) {
                QCOMPARE(destination.at(i), german);
                continue;
            }
            // A marked line that is neither changed nor added lacks a usable German translation
            // and counts as unmatched.
            if (!newTexts.contains(head))
                ++unmatched;
            // Markers are numbered from 0 in line order, as in the smaller tests.
            QCOMPARE(destination.at(i), head + '#' + QByteArray::number(marker++) + '#');
        }
        QCOMPARE(result.textCount, marker);
        QCOMPARE(result.reuse.added, 3);
        QCOMPARE(result.reuse.changed, changed);
        QCOMPARE(result.reuse.gone, 2);
        QCOMPARE(result.reuse.unmatched, unmatched);
        // Every key line that got no marker must have been reused.
        QCOMPARE(result.reuse.reused, texts - marker);
        qInfo("JabRef new release: %d of %d texts go to the translator (%d changed, %d new, %d without a German "
              "translation), %d carried over",
              marker, texts, changed, 3, unmatched, result.reuse.reused);
    }
};

QTEST_GUILESS_MAIN(TestReuse)
#include "tst_reuse.moc"
