/*
 * Checks the merge step, which puts translated lines back into a destination file in place of its
 * numbered markers "#0#", "#1#" and so on, together with the Marker counter and the functions that
 * find and count markers. Each test writes its files into one temporary folder and runs
 * MergeTranslation on a text or MergeTranslationFile on a file of translations. It then compares
 * the file's lines or bytes and the four counts of MergeResult. Several tests merge UTF-8 bytes
 * and decoded UTF-16 copies and require the same results. A last test extracts texts with
 * ExtractTexts and merges them back unchanged to get the source byte for byte.
 */
#include "common/LineFileHelpers.h"
#include "common/MemoryClipboard.h"

#include "core/translate/Extraction.h"
#include "core/translate/Marker.h"
#include "core/translate/Merge.h"

#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include "common/SpecialFiles.h"
#endif

class TestMerge : public QObject
{
    Q_OBJECT

private:
    // Builds a path inside the temporary folder, which all slots and rows share.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Lives as long as the test object, so files such as dest.lng are overwritten from one row to
    // the next.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Each row gives the destination's lines, the translated text with its own line breaks, the
    // lines expected after the merge, and the four counts in the order the column comment gives.
    void replacesMarkersInOrder_data()
    {
        QTest::addColumn<QStringList>("destination");
        QTest::addColumn<QString>("translated");
        QTest::addColumn<QStringList>("merged");
        QTest::addColumn<QList<int>>("counts"); // replaced, translated lines, left, markers

        QTest::newRow("one line each") << QStringList({"[Buttons]", "OK=#0#", "btnCancel=#1#"})
                                       << "Okay\r\nAbbrechen\r\n"
                                       << QStringList({"[Buttons]", "OK=Okay", "btnCancel=Abbrechen"})
                                       << QList<int>({2, 2, 0, 2});
        // A lone CR and a lone LF each end a translated line, and a last line without a break
        // still counts.
        QTest::newRow("lone CR and LF breaks, no final break")
            << QStringList({"a=#0#", "b=#1#", "c=#2#"}) << "x\ry\nz" << QStringList({"a=x", "b=y", "c=z"})
            << QList<int>({3, 3, 0, 3});
        QTest::newRow("lines are not trimmed") << QStringList({"a=#0#"}) << " x \r\n" << QStringList({"a= x "})
                                               << QList<int>({1, 1, 0, 1});
        // Each translated line fills one marker in number order. With a single line, "#1#" on the
        // same line stays, so 1 is replaced, 1 left, and 2 counted.
        QTest::newRow("rest of the line stays") << QStringList({"a=#0# tail #1#"}) << "x\r\n"
                                                << QStringList({"a=x tail #1#"}) << QList<int>({1, 1, 1, 2});
        QTest::newRow("fewer lines than markers") << QStringList({"a=#0#", "b=#1#", "c=#2#"}) << "x\r\ny\r\n"
                                                  << QStringList({"a=x", "b=y", "c=#2#"}) << QList<int>({2, 2, 1, 3});
        // Translated lines beyond the markers are counted (3) but not used, and lines without
        // markers are kept.
        QTest::newRow("more lines than markers") << QStringList({"a=#0#", "b=#1#", "[End]"}) << "x\r\ny\r\nz\r\n"
                                                 << QStringList({"a=x", "b=y", "[End]"}) << QList<int>({2, 3, 0, 2});
        // Translations are matched by order, not by content: an added first line moves every
        // translation down one marker.
        QTest::newRow("extra first line shifts every translation")
            << QStringList({"a=#0#", "b=#1#", "[End]"}) << "Page title\r\nx\r\ny\r\n"
            << QStringList({"a=Page title", "b=x", "[End]"}) << QList<int>({2, 3, 0, 2});
        // No "#1#" is found after line a, so the merge ends there. Counts: 1 replaced, 4 lines, 2
        // left ("#2#" and "#3#"), 3 markers in the file.
        QTest::newRow("missing marker ends the merge at the last line")
            << QStringList({"a=#0#", "b=removed", "c=#2#", "d=#3#"}) << "x\r\ny\r\nz\r\nw\r\n"
            << QStringList({"a=x", "b=removed", "c=#2#", "d=#3#"}) << QList<int>({1, 4, 2, 3});
        // The search for the next marker starts after the text just put in. The "#2#" from the
        // first translation is neither filled nor counted, so the markers still number 3.
        QTest::newRow("marker-like translation does not mislead")
            << QStringList({"a=#0#", "b=#1#", "c=#2#"}) << "see #2# here\r\ny\r\nz\r\n"
            << QStringList({"a=see #2# here", "b=y", "c=z"}) << QList<int>({3, 3, 0, 3});
        // The first "#0#" in the file is filled even on a comment line, so "a=#0#" keeps its
        // marker. Three markers are counted: two "#0#" and one "#1#".
        QTest::newRow("leading line holding #0#")
            << QStringList({"; note #0#", "a=#0#", "b=#1#"}) << "x\r\ny\r\n"
            << QStringList({"; note x", "a=#0#", "b=y"}) << QList<int>({2, 2, 1, 3});
        // Once the last marker is filled, the search stops; the second translated line is counted
        // but not used.
        QTest::newRow("marker on the last line stops the search")
            << QStringList({"a=#0#"}) << "x\r\ny\r\n" << QStringList({"a=x"}) << QList<int>({1, 2, 0, 1});
        // An empty translation has zero lines, so nothing is replaced and the one marker is left.
        QTest::newRow("no translated lines") << QStringList({"a=#0#"}) << "" << QStringList({"a=#0#"})
                                             << QList<int>({0, 0, 1, 1});
        QTest::newRow("destination without lines") << QStringList() << "x\r\n" << QStringList()
                                                   << QList<int>({0, 1, 0, 0});
        // "#x#", "##" and "#01#", whose number has a leading zero, are not markers, so only
        // "b=#0#" counts.
        QTest::newRow("other texts with hashes are no markers")
            << QStringList({"# comment #x# ##", "a=#01#", "b=#0#"}) << "x\r\n"
            << QStringList({"# comment #x# ##", "a=#01#", "b=x"}) << QList<int>({1, 1, 0, 1});
    }

    void replacesMarkersInOrder()
    {
        QFETCH(QStringList, destination);
        QFETCH(QString, translated);
        QFETCH(QStringList, merged);
        QFETCH(QList<int>, counts);
        const QString file = path(QStringLiteral("dest.lng"));
        QVERIFY(writeLines(file, LineEncoding::Utf8, destination));
        // The second member is an index into the encoding table, here the UTF-8 entry.
        const MergeResult result = MergeTranslation({file, int(LineEncoding::Utf8), translated});
        // On failure, the message gives the failure's reason and path.
        QVERIFY2(result.ok, qPrintable(fileFailureText(result.failure, QString())));
        QCOMPARE(readLines(file, LineEncoding::Utf8), merged);
        QCOMPARE(QList<int>({result.markersReplaced, result.translatedLines, result.markersLeft, result.markerCount}),
                 counts);
    }

    // The destination is written back with its mark and the line break of
    // its first line after every line, which the extraction made the same
    // throughout: CR LF, or the source's where the job asks for that.
    void writesBackWithMarkAndTheDestinationsLineBreaks_data()
    {
        // Each row pairs a destination's bytes with the bytes expected once its one marker holds
        // "é". Both are read and written in the big-endian encoding the test passes.
        QTest::addColumn<QByteArray>("destination");
        QTest::addColumn<QByteArray>("merged");
        QTest::newRow("CR LF") << QByteArray::fromHex("feff0061003d002300300023000d000a0062000d000a")
                               << QByteArray::fromHex("feff0061003d00e9000d000a0062000d000a");
        QTest::newRow("LF") << QByteArray::fromHex("feff0061003d002300300023000a0062000a")
                            << QByteArray::fromHex("feff0061003d00e9000a0062000a");
        // The first line's break is also written after a last line that had none.
        QTest::newRow("CR, the last line without") << QByteArray::fromHex("feff0061003d002300300023000d0062")
                                                   << QByteArray::fromHex("feff0061003d00e9000d0062000d");
        // In a file with mixed breaks, only the first line's break is used for every line.
        QTest::newRow("mixed") << QByteArray::fromHex("feff0061003d002300300023000a0062000d000a")
                               << QByteArray::fromHex("feff0061003d00e9000a0062000a");
    }

    void writesBackWithMarkAndTheDestinationsLineBreaks()
    {
        QFETCH(QByteArray, destination);
        QFETCH(QByteArray, merged);
        const QString file = path(QStringLiteral("dest.lng"));
        // Raw bytes keep the mark and the line breaks exactly as each row gives them.
        writeBytes(file, destination);
        const MergeResult result = MergeTranslation({file, int(LineEncoding::BigEndianUnicode), QStringLiteral("é")});
        QVERIFY(result.ok);
        QCOMPARE(readBytes(file), merged);
    }

    // A device, a pipe or a socket, or a link to one, as the destination is
    // neither read (it may block or never end) nor replaced.
    void refusesADestinationThatIsNotRegular_data()
    {
        // Rows exist only on Unix, where such files can be made; elsewhere the slot skips.
        QTest::addColumn<QString>("kind");
#ifdef Q_OS_UNIX
        for (const QString& kind : specialFileKinds())
            QTest::newRow(qPrintable(kind)) << kind;
#endif
    }

    void refusesADestinationThatIsNotRegular()
    {
#ifndef Q_OS_UNIX
        QSKIP("devices and pipes are made here only on Unix");
#else
        QFETCH(QString, kind);
        const QString file = path(QStringLiteral("special.lng"));
        // Removes any file of this name so that each row starts without one.
        QFile::remove(file);
        // makeSpecialFile returns an empty text on success and otherwise the reason, so the row is
        // skipped where the system refuses that kind of file.
        if (const QString why = makeSpecialFile(file, kind); !why.isEmpty())
            QSKIP(qPrintable(why));
        const MergeResult result = MergeTranslation({file, int(LineEncoding::Utf8), QStringLiteral("x\r\n")});
        QVERIFY(!result.ok);
        QCOMPARE(result.failure.reason, FailureReason::NotRegular);
        QCOMPARE(result.failure.path, file);
        // The refusal must leave the special file in place, not replace it with a regular file.
        QVERIFY(isStillSpecial(file));
        // Removed again so the next row can make its own kind under the same name.
        QFile::remove(file);
#endif
    }

    void failureLeavesTheDestination()
    {
        // A destination that does not exist fails with NotFound and names its path.
        const MergeResult missing = MergeTranslation({path(QStringLiteral("missing.lng")), 4, QStringLiteral("x")});
        QVERIFY(!missing.ok);
        QCOMPARE(missing.failure.reason, FailureReason::NotFound);
        QCOMPARE(missing.failure.path, path(QStringLiteral("missing.lng")));

        const QString file = path(QStringLiteral("dest.lng"));
        writeBytes(file, "a=#0#\n");
        // A file of translations that does not exist makes the merge fail before the destination
        // is touched.
        const MergeResult noTranslations =
            MergeTranslationFile(file, int(LineEncoding::Utf8), path(QStringLiteral("missing.txt")));
        QVERIFY(!noTranslations.ok);
        QCOMPARE(readBytes(file), QByteArray("a=#0#\n"));

        // The table's size is one past its last valid index, so this index must be refused with
        // the file unchanged.
        const int pastTheTable = int(encodingItemTexts().size());
        const MergeResult badIndex = MergeTranslation({file, pastTheTable, QStringLiteral("x")});
        QVERIFY(!badIndex.ok);
        QCOMPARE(readBytes(file), QByteArray("a=#0#\n"));
    }

    void readsTranslationsFromAFile()
    {
        const QString file = path(QStringLiteral("dest.lng"));
        const QString translations = path(QStringLiteral("translations.txt"));
        QVERIFY(writeLines(file, LineEncoding::Utf8, {QStringLiteral("a=#0#"), QStringLiteral("b=#1#")}));
        // The translations are written as raw bytes. The lines expected at the end show what they
        // must decode to, including a letter beyond the Basic Multilingual Plane.
        writeBytes(translations, QByteArray::fromHex("fffee90000d800dc0a007800"));
        const MergeResult result = MergeTranslationFile(file, int(LineEncoding::Utf8), translations);
        QVERIFY2(result.ok, qPrintable(fileFailureText(result.failure, QString())));
        QCOMPARE(readLines(file, LineEncoding::Utf8), QStringList({QStringLiteral("a=é𐀀"), QStringLiteral("b=x")}));
    }

    // A UTF-8 destination is read as bytes where it is valid UTF-8, and so is
    // a UTF-8 file of translations. Whatever their bytes, the result is the
    // one of the same lines decoded and merged as text, here from UTF-16
    // copies, with the line break of the destination's first line.
    void bytesGiveWhatDecodedTextGives_data()
    {
        // addTrickyUtf8Rows supplies the bytes column, one destination per row.
        addTrickyUtf8Rows();
    }

    void bytesGiveWhatDecodedTextGives()
    {
        QFETCH(QByteArray, bytes);
        const QString destination = path(QStringLiteral("dest.lng"));
        const QString decoded = path(QStringLiteral("dest16.lng"));
        // The text holds CR LF and lone CR breaks, blanks to be kept, a marker-like "#1#" and a
        // four-byte letter.
        const QString translated = QStringLiteral("x\r\n y \r\n#1#\r\n\u00E9\U0001F600\rw");
        // The file of translations is built from these bytes behind a UTF-8 byte order mark. Its
        // UTF-16 copy is made by reading it back, so both files hold the same lines whatever these
        // bytes decode to.
        const QByteArray translationBytes("x\xFF\r\n\xE6\x97\r\n#1#\n\xEF\xBB\xBFy\r\n\xC3\xA9");
        const QString translations = path(QStringLiteral("translations.txt"));
        const QString decodedTranslations = path(QStringLiteral("translations16.txt"));
        writeBytes(translations, QByteArray("\xEF\xBB\xBF") + translationBytes);
        // The UTF-16 copy comes from the lines the UTF-8 reader returns, so both merges start from
        // the same lines.
        QVERIFY(writeLines(decodedTranslations, LineEncoding::Unicode, readLines(translations, LineEncoding::Utf8)));

        // The first pass merges the text in memory, the second the file of translations.
        for (const bool fromFile : {false, true}) {
            // Both files are written again on each pass, since the first pass's merge changed
            // them.
            writeBytes(destination, bytes);
            QVERIFY(writeLines(decoded, LineEncoding::Unicode, readLines(destination, LineEncoding::Utf8)));
            const int utf8 = int(LineEncoding::Utf8);
            const int utf16 = int(LineEncoding::Unicode);
            const MergeResult result = fromFile ? MergeTranslationFile(destination, utf8, translations)
                                                : MergeTranslation({destination, utf8, translated});
            const MergeResult expected = fromFile ? MergeTranslationFile(decoded, utf16, decodedTranslations)
                                                  : MergeTranslation({decoded, utf16, translated});
            // Both merges must succeed; the message joins both failure texts.
            QVERIFY2(result.ok && expected.ok, qPrintable(fileFailureText(result.failure, QString())
                                                          + fileFailureText(expected.failure, QString())));
            QCOMPARE(QList<int>({result.markersReplaced, result.translatedLines, result.markersLeft, result.markerCount}),
                     QList<int>({expected.markersReplaced, expected.translatedLines, expected.markersLeft,
                                 expected.markerCount}));
            // With nothing replaced, the destination must keep its exact bytes. Otherwise it is
            // written as UTF-8 from the merged UTF-16 lines with the first line's break.
            if (expected.markersReplaced == 0)
                QCOMPARE(readBytes(destination), bytes); // left untouched
            else
                QCOMPARE(readBytes(destination),
                         asUtf8File(readLines(decoded, LineEncoding::Unicode), firstLineBreak(bytes)));
        }
    }

    // The marker's bytes follow its text as it counts up, past every new digit.
    void markerBytesFollowItsText()
    {
        // A Marker made without a number starts at "#0#", as the first pass of the loop expects.
        Marker marker;
        // Counting to 10001 passes each change in digit count, at 10, 100, 1000 and 10000.
        for (int number = 0; number <= 10001; ++number) {
            const QByteArray expected = '#' + QByteArray::number(number) + '#';
            if (marker.bytes() != expected || marker.text() != QLatin1String(expected))
                QFAIL(qPrintable(QStringLiteral("marker %1 reads %2").arg(number).arg(marker.text())));
            marker.next();
        }
    }

    // Markers are found and counted in bytes as in text.
    void findsMarkersInBytesAsInText_data()
    {
        // Each row gives a line, the marker number to look for, its expected character position
        // (-1 if absent), and the count of all markers in the line.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        QTest::newRow("marker alone") << "#0#" << 0 << 0 << 1;
        QTest::newRow("after a key beyond ASCII") << QStringLiteral("\u00E9=#12#") << 12 << 2 << 1;
        QTest::newRow("leading zero is no marker") << "#012# #12#" << 12 << 6 << 1;
        // The inner "#3#" of "##3##" is found at 1; the trailing "#3" has no closing hash and is
        // not counted.
        QTest::newRow("hashes around") << "##3## #3" << 3 << 1 << 1;
        // Neither "#4#" nor "#44#" is marker 5, but both count as markers.
        QTest::newRow("other marker only") << "#4# #44#" << 5 << -1 << 2;
        QTest::newRow("no digits") << "#x# ## #" << 0 << -1 << 0;
    }

    void findsMarkersInBytesAsInText()
    {
        QFETCH(QString, line);
        QFETCH(int, number);
        QFETCH(int, at);
        QFETCH(int, count);
        const Marker marker(number);
        const QByteArray bytes = line.toUtf8();
        QCOMPARE(findMarker(QStringView(line), marker), at);
        // The byte position is the UTF-8 length of the characters before the marker. In "é=#12#",
        // "é=" is three bytes, so the marker at character 2 is at byte 3.
        QCOMPARE(findMarker(QByteArrayView(bytes), marker), at < 0 ? -1 : line.first(at).toUtf8().size());
        QCOMPARE(countMarkers(QStringView(line)), count);
        QCOMPARE(countMarkers(QByteArrayView(bytes)), count);
    }

    // Extraction and merge of the unchanged texts give the source back in every encoding.
    void extractionAndMergeRoundTrip_data()
    {
        // addEncodingRows supplies the encoding column, one row per encoding.
        addEncodingRows();
    }

    void extractionAndMergeRoundTrip()
    {
        QFETCH(LineEncoding, encoding);
        const int encodingIndex = int(encoding);
        // The source holds a comment, a section, letters outside Latin, a number, an empty line
        // and a text with blanks and an inner "=".
        QStringList source = {QStringLiteral("; Grüße"), QStringLiteral("[Ελληνικά]"),
                              QStringLiteral("k1=Кириллица & café"), QStringLiteral("k2=日本語 😀 + ~"),
                              QStringLiteral("n=12"), QString(), QStringLiteral("k3= a=b ")};
        // Where the encoding is ASCII, the lines are first reduced by asAscii so the source can be
        // written at all.
        if (encoding == LineEncoding::Ascii) {
            for (QString& line : source)
                line = asAscii(line);
        }
        ExtractionInput input;
        input.sourcePath = path(QStringLiteral("source.lng"));
        input.destinationPath = path(QStringLiteral("dest.lng"));
        input.tempFilePath = path(QStringLiteral("the_zov_tmp.txt"));
        input.encodingIndex = encodingIndex;
        input.separator = QStringLiteral("=");
        // With ";" as the start prefix, the first line is a Start line and is not extracted.
        input.startPrefix = QStringLiteral(";");
        QVERIFY(writeLines(input.sourcePath, encoding, source));
        MemoryClipboard clipboard;
        // Three texts are extracted: k1, k2 and k3. The comment, section, number and empty line
        // are not.
        QCOMPARE(ExtractTexts(input, clipboard).textCount, 3);
        // The clipboard content is merged back unchanged, so each marker gets its source text
        // again.
        const MergeResult result = MergeTranslation({input.destinationPath, encodingIndex, clipboard.content});
        QVERIFY(result.ok);
        // The round trip must give the same bytes, including the mark and the line breaks.
        QCOMPARE(readBytes(input.destinationPath), readBytes(input.sourcePath));
    }
};

QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
