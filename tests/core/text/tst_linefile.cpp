/*
 * Tests reading and writing text files line by line. LineReader decodes a file in a chosen
 * encoding into lines split at CR LF, CR or LF, for any piece size. Utf8LineReader and
 * ByteLineReader give lines as raw bytes where they can, and must agree with LineReader; TextLines
 * splits text already in memory. LineWriter writes the encoding's mark and the lines, and an
 * abandoned writer leaves the former file as it was. Most tests write bytes into the class's
 * temporary folder and read them back.
 */
#include "common/LineFileHelpers.h"

#include "core/text/TextEncoding.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(LineBreak)

namespace {

const QString kGreekAndCyrillic = QStringLiteral("Ελληνικά=Кириллица");
// Four lines that span one- to four-byte UTF-8 and include characters such as &, + and ~ that the
// UTF-7 rows encode specially.
const QString kSamples[] = {QStringLiteral("Grüße=Straße & café + 1~2"), kGreekAndCyrillic,
                            QStringLiteral("CJK=日本語 😀!"), QStringLiteral("plain=ASCII only \\ +-")};

// The order matters: some tests take the first three lines, and the third is the CJK line.
QStringList sampleLines()
{
    return QStringList(std::begin(kSamples), std::end(kSamples));
}

// The lines of a UTF-8 file read as bytes where they are valid, as text
// where not; a line given as bytes that are not UTF-8 is marked as such.
QStringList readUtf8Lines(const QString& path, qsizetype pieceSize)
{
    // Each line comes as a variant: a byte view where the reader kept the bytes, a string view
    // otherwise.
    Utf8LineReader reader(pieceSize);
    // A failed open returns one line naming the failure, so the compare shows why instead of an
    // empty list.
    if (!reader.open(path))
        return {QStringLiteral("<failed> ") + fileFailureText(reader.failure(), QString())};
    QStringList lines;
    TextLine line;
    while (reader.readLine(line)) {
        // A byte line of valid UTF-8 is decoded with decodeKeepingMarks to match the decoding
        // reader's text. An invalid one is tagged, so the compare fails.
        if (const auto* bytes = std::get_if<QByteArrayView>(&line))
            lines << (isUtf8(*bytes) ? decodeKeepingMarks(*bytes, QStringConverter::Utf8) : QStringLiteral("<not UTF-8>"));
        else
            lines << std::get<QStringView>(line).toString();
    }
    return lines;
}

// The lines of a file as bytes, each byte from 0x80 on as U+FFFD as the
// ASCII decoder gives it; a line whose ASCII flag is wrong is marked as such.
QStringList readByteLinesAsAscii(const QString& path, qsizetype pieceSize)
{
    ByteLineReader reader(pieceSize);
    if (!reader.open(path))
        return {QStringLiteral("<failed> ") + fileFailureText(reader.failure(), QString())};
    QStringList lines;
    QByteArrayView line;
    while (reader.readLine(line)) {
        QString text;
        // Each byte from 0x80 on becomes U+FFFD, the same as the ASCII reading in the expected
        // list.
        for (const char byte : line)
            text += uchar(byte) < 0x80 ? QChar(uchar(byte)) : QChar(QChar::ReplacementCharacter);
        // lineIsAscii must be true exactly when the line held no such byte.
        const bool ascii = !text.contains(QChar(QChar::ReplacementCharacter));
        lines << (reader.lineIsAscii() == ascii ? text : QStringLiteral("<wrong ASCII flag> ") + text);
    }
    return lines;
}

// Lines long enough that a few hundred of them run through many buffers.
QStringList numberedLines(int count)
{
    // Each line is "keyN=" followed by 1000 copies of one letter, a to z in turn, so each line is
    // over 1000 bytes.
    QStringList lines;
    for (int n = 0; n < count; ++n)
        lines << QStringLiteral("key%1=").arg(n) + QString(1000, QChar(u'a' + n % 26));
    return lines;
}

// More lines of numberedLines() than fill a writer's buffer of 4096 bytes many times over.
constexpr int kManyLines = 300;

// Writes the lines with a small buffer and leaves the file as it then is.
void writeWith(LineWriter& writer, const QString& path, const QStringList& lines)
{
    // QVERIFY returns from writeWith only, not from the calling test, which goes on and fails in
    // its own checks.
    QVERIFY(writer.open(path, LineEncoding::Utf8));
    // Nothing is committed here; each caller decides between commit, writeOut or dropping the
    // writer.
    for (const QString& line : lines)
        writer.writeLine(line);
}

} // namespace

class TestLineFile : public QObject
{
    Q_OBJECT

private:
    // Joins a name to the class's temporary folder. The same names are reused across rows and
    // tests.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;

private Q_SLOTS:
    // The first five items are the named encodings in enum order, so encodingAt(3) is Utf7.
    // Lower-case "utf8" matches UTF8, but "UTF-8" with a hyphen does not.
    void namesTheEncodingsInBoxOrder()
    {
        QCOMPARE(encodingItemTexts().mid(0, 5), QStringList({"ASCII", "BigEndianUnicode", "Unicode", "UTF7", "UTF8"}));
        QCOMPARE(encodingAt(3), LineEncoding::Utf7);
        QCOMPARE(encodingItemTexts().at(5), QStringLiteral("windows-1250")); // the code pages follow
        // Both one past the last item and -1 give an empty result.
        QVERIFY(!encodingAt(int(encodingItemTexts().size())));
        QVERIFY(!encodingAt(-1));
        QCOMPARE(encodingNamed(u"utf8"), LineEncoding::Utf8);
        QCOMPARE(encodingNamed(u"BigEndianUnicode"), LineEncoding::BigEndianUnicode);
        QVERIFY(!encodingNamed(u"UTF-8"));
    }

    void writesAndReadsBackEveryEncoding_data()
    {
        addEncodingRows();
    }

    void writesAndReadsBackEveryEncoding()
    {
        QFETCH(LineEncoding, encoding);
        const QString file = path(QStringLiteral("roundtrip.txt"));
        QVERIFY(writeLines(file, encoding, sampleLines()));
        QStringList expected = sampleLines();
        // ASCII cannot hold the non-ASCII samples, so the expected lines go through asAscii first.
        if (encoding == LineEncoding::Ascii) {
            for (QString& line : expected)
                line = asAscii(line);
            QCOMPARE(expected.at(2), QStringLiteral("CJK=??? ?!")); // one "?" for the pair of 😀
        }
        QCOMPARE(readLines(file, encoding), expected);
    }

    // Exact bytes: the mark, then every line with CR LF, the last one included.
    void writesTheMarkAndCrLf_data()
    {
        QTest::addColumn<LineEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << LineEncoding::Ascii << QByteArray("a\r\n?\r\n");
        QTest::newRow("BigEndianUnicode") << LineEncoding::BigEndianUnicode
                                          << QByteArray::fromHex("feff0061000d000a00e9000d000a");
        QTest::newRow("Unicode") << LineEncoding::Unicode << QByteArray::fromHex("fffe61000d000a00e9000d000a00");
        QTest::newRow("UTF7") << LineEncoding::Utf7 << QByteArray("a\r\n+AOk\r\n");
        QTest::newRow("UTF8") << LineEncoding::Utf8 << QByteArray("\xEF\xBB\xBF" "a\r\n\xC3\xA9\r\n");
    }

    void writesTheMarkAndCrLf()
    {
        QFETCH(LineEncoding, encoding);
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("exact.txt"));
        // In every encoding, é has no ASCII form and becomes '?', and UTF-7 writes it as the
        // base-64 run +AOk.
        QVERIFY(writeLines(file, encoding, {QStringLiteral("a"), QStringLiteral("é")}));
        QCOMPARE(readBytes(file), bytes);
    }

    // Files made with iconv and with Python's codecs from the sample lines.
    void readsFilesWrittenByOtherTools_data()
    {
        QTest::addColumn<LineEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // Only the first three samples are used; the fourth is not in the foreign files.
        const QStringList lines = sampleLines().mid(0, 3);
        QTest::newRow("ASCII") << LineEncoding::Ascii << QByteArray("Key=Text\r\nOther=Value\r\n")
                               << QStringList({"Key=Text", "Other=Value"});
        QTest::newRow("BigEndianUnicode, iconv")
            << LineEncoding::BigEndianUnicode
            << QByteArray::fromHex("0047007200fc00df0065003d005300740072006100df006500200026002000630061006600e9"
                                   "0020002b00200031007e0032000d000a039503bb03bb03b703bd03b903ba03ac003d041a0438"
                                   "04400438043b043b043804460430000d000a0043004a004b003d65e5672c8a9e0020d83dde00"
                                   "0021000d000a")
            << lines;
        QTest::newRow("Unicode, Python with mark")
            << LineEncoding::Unicode
            << QByteArray::fromHex("fffe47007200fc00df0065003d005300740072006100df006500200026002000630061006600"
                                   "e90020002b00200031007e0032000d000a009503bb03bb03b703bd03b903ba03ac033d001a04"
                                   "3804400438043b043b043804460430040d000a0043004a004b003d00e5652c679e8a20003dd8"
                                   "00de21000d000a00")
            << lines;
        QTest::newRow("UTF7, iconv") << LineEncoding::Utf7
                                     << QByteArray("Gr+APwA3w-e+AD0-Stra+AN8-e +ACY caf+AOk +- 1+AH4-2\r\n"
                                                   "+A5UDuwO7A7cDvQO5A7oDrAA9BBoEOARABDgEOwQ7BDgERgQw\r\n"
                                                   "CJK+AD1l5Wcsip4 +2D3eAAAh\r\n")
                                     << lines;
        QTest::newRow("UTF7, Python") << LineEncoding::Utf7
                                      << QByteArray("Gr+APwA3w-e=Stra+AN8-e & caf+AOk +- 1+AH4-2\r\n"
                                                    "+A5UDuwO7A7cDvQO5A7oDrA=+BBoEOARABDgEOwQ7BDgERgQw\r\n"
                                                    "CJK=+ZeVnLIqe +2D3eAA!\r\n")
                                      << lines;
        QTest::newRow("UTF8, Python with mark")
            << LineEncoding::Utf8
            << (QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n") << lines;
        // Without a mark, with LF breaks and with no final break, the reader must still give the
        // same lines.
        QTest::newRow("UTF8 without mark") << LineEncoding::Utf8 << (lines.join(u'\n').toUtf8()) << lines;
    }

    void readsFilesWrittenByOtherTools()
    {
        QFETCH(LineEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const QString file = path(QStringLiteral("foreign.txt"));
        writeBytes(file, bytes);
        QCOMPARE(readLines(file, encoding), lines);
    }

    // Only the mark of the chosen encoding is skipped, and only once. Other mark bytes stay in the
    // first line as whatever that encoding decodes them to.
    void skipsOnlyTheEncodingsOwnMark_data()
    {
        QTest::addColumn<LineEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("UTF8 own mark") << LineEncoding::Utf8 << QByteArray("\xEF\xBB\xBFk=v") << "k=v";
        QTest::newRow("UTF8, second mark is text")
            << LineEncoding::Utf8 << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFk=v") << QStringLiteral("\uFEFFk=v");
        QTest::newRow("ASCII reads a UTF-8 mark as text")
            << LineEncoding::Ascii << QByteArray("\xEF\xBB\xBFk=v") << QStringLiteral("\uFFFD\uFFFD\uFFFDk=v");
        QTest::newRow("Unicode own mark") << LineEncoding::Unicode << QByteArray::fromHex("fffe6b003d007600") << "k=v";
        QTest::newRow("Unicode reads a big-endian mark as text")
            << LineEncoding::Unicode << QByteArray::fromHex("feff6b003d007600") << QStringLiteral("\uFFFEk=v");
        QTest::newRow("BigEndianUnicode own mark")
            << LineEncoding::BigEndianUnicode << QByteArray::fromHex("feff006b003d0076") << "k=v";
        QTest::newRow("BigEndianUnicode reads a little-endian mark as text")
            << LineEncoding::BigEndianUnicode << QByteArray::fromHex("fffe006b003d0076") << QStringLiteral("\uFFFEk=v");
        QTest::newRow("UTF8 reads a UTF-16 mark as text")
            << LineEncoding::Utf8 << QByteArray("\xFF\xFEk=v") << QStringLiteral("\uFFFD\uFFFDk=v");
        // UTF-7 skips nothing, so the encoded U+FEFF stays as a character.
        QTest::newRow("UTF7 has no mark of its own") << LineEncoding::Utf7 << QByteArray("+/v8-k=v")
                                                     << QStringLiteral("\uFEFFk=v");
    }

    void skipsOnlyTheEncodingsOwnMark()
    {
        QFETCH(LineEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, firstLine);
        const QString file = path(QStringLiteral("mark.txt"));
        writeBytes(file, bytes);
        QCOMPARE(readLines(file, encoding), QStringList{firstLine});
    }

    // A CR directly before an LF forms one break; LF then CR is two. "a\r\r\nb\n\rc" gives a, an
    // empty line, b, another empty line, then c.
    void splitsLinesAtEveryBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList({"a", "b"});
        QTest::newRow("LF, no final break") << "a\nb" << QStringList({"a", "b"});
        QTest::newRow("lone CR") << "a\rb\r" << QStringList({"a", "b"});
        QTest::newRow("mixed, CR before CR LF") << "a\r\r\nb\n\rc" << QStringList({"a", "", "b", "", "c"});
        QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList({"a", "", "b"});
        QTest::newRow("empty lines kept") << "\r\n\r\na\r\n\r\n" << QStringList({"", "", "a", ""});
        // A single break yields one empty line, while empty text yields none.
        QTest::newRow("one break only") << "\n" << QStringList({""});
        QTest::newRow("empty text") << "" << QStringList();
        QTest::newRow("blanks are not trimmed") << " a \t\r\n" << QStringList({" a \t"});
        QTest::newRow("NUL is a character") << QStringView(u"a\0b\n", 4).toString() << QStringList({QStringView(u"a\0b", 3).toString()});
    }

    void splitsLinesAtEveryBreak()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // TextLines splits in memory; the same text written as UTF-8 and read back from a file
        // must split identically.
        TextLines textLines(text);
        QStringList fromText;
        QStringView line;
        while (textLines.readLine(line))
            fromText << line.toString();
        QCOMPARE(fromText, lines);

        const QString file = path(QStringLiteral("breaks.txt"));
        writeBytes(file, text.toUtf8());
        QCOMPARE(readLines(file, LineEncoding::Utf8), lines);
    }

    // The file is read in pieces; a piece may end inside a character, inside a
    // CR LF pair or inside a UTF-7 run. Every piece size must give the same lines.
    void readsTheSameInAnyPieceSize_data()
    {
        addEncodingRows();
    }

    void readsTheSameInAnyPieceSize()
    {
        QFETCH(LineEncoding, encoding);
        // With the added final CR LF the lines are: Grüße=日本語😀, b, c, two empty lines, κόσμε=мир😀,
        // an empty line from \r\r\n, and last é. That makes 8.
        const QString text = QStringLiteral("Grüße=日本語😀\r\nb\rc\n\r\n\rκόσμε=мир😀\r\r\nlast é");
        // QStringConverter has no UTF-7 enum value, so UTF-7 is asked for by name. The ASCII row
        // uses UTF-8 here, but its bytes are replaced below.
        QStringEncoder encoder = encoding == LineEncoding::Utf7 ? QStringEncoder("UTF-7")
            : encoding == LineEncoding::Unicode               ? QStringEncoder(QStringConverter::Utf16LE)
            : encoding == LineEncoding::BigEndianUnicode      ? QStringEncoder(QStringConverter::Utf16BE)
                                                              : QStringEncoder(QStringConverter::Utf8);
        QByteArray bytes = byteOrderMark(encoding) + QByteArray(encoder.encode(text + QStringLiteral("\r\n")));
        // ASCII bytes come from asAscii through Latin-1, so every non-ASCII character is already
        // '?'.
        if (encoding == LineEncoding::Ascii)
            bytes = asAscii(text).toLatin1() + "\r\n";
        const QString file = path(QStringLiteral("pieces.txt"));
        writeBytes(file, bytes);
        const QStringList whole = readLines(file, encoding);
        QCOMPARE(whole.size(), 8);
        // A piece size of 1 cuts at every byte; sizes up to 9 also split four-byte characters,
        // UTF-16 pairs and CR LF at the other offsets.
        for (qsizetype pieceSize = 1; pieceSize <= 9; ++pieceSize)
            QCOMPARE(readLines(file, encoding, pieceSize), whole);
    }

    // Undecodable input becomes U+FFFD, one per bad byte in these rows: the cut UTF-8 tail E6 97
    // gives two, and UTF-16 LE's odd last byte gives one.
    void replacesWhatCannotBeDecoded_data()
    {
        QTest::addColumn<LineEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        QTest::newRow("ASCII, high bytes") << LineEncoding::Ascii << QByteArray("caf\xE9 \x80")
                                           << QStringLiteral("caf\uFFFD \uFFFD");
        QTest::newRow("UTF8, stray byte") << LineEncoding::Utf8 << QByteArray("a\xFF" "b") << QStringLiteral("a\uFFFDb");
        QTest::newRow("UTF8, cut at the end")
            << LineEncoding::Utf8 << QByteArray("ab\xE6\x97") << QStringLiteral("ab\uFFFD\uFFFD");
        QTest::newRow("Unicode, odd byte at the end") << LineEncoding::Unicode << QByteArray("a\0b", 3)
                                                      << QStringLiteral("a\uFFFD");
    }

    void replacesWhatCannotBeDecoded()
    {
        QFETCH(LineEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        const QString file = path(QStringLiteral("bad.txt"));
        writeBytes(file, bytes);
        QCOMPARE(readLines(file, encoding), QStringList{line});
        // The file is read again one byte at a time, so a cut sequence that spans pieces must be
        // replaced the same way.
        QCOMPARE(readLines(file, encoding, 1), QStringList{line});
    }

    // Three endings: with a final CR LF, without one, and CR only. With one-byte pieces, atEnd
    // must turn true as soon as the last line is read, not only after a failed read.
    void tellsTheLastLine()
    {
        const QString file = path(QStringLiteral("last.txt"));
        for (const QByteArray& bytes : {QByteArray("a\r\nb\r\n"), QByteArray("a\r\nb"), QByteArray("a\rb\r")}) {
            writeBytes(file, bytes);
            LineReader reader(1);
            QVERIFY(reader.open(file, LineEncoding::Utf8));
            QStringView line;
            QVERIFY(reader.readLine(line));
            QCOMPARE(line, u"a");
            QVERIFY(!reader.atEnd());
            QVERIFY(reader.readLine(line));
            QCOMPARE(line, u"b");
            QVERIFY(reader.atEnd());
            QVERIFY(!reader.readLine(line));
        }
    }

    // The writer is destroyed without a commit, and the file must still hold "former".
    void keepsTheFormerFileUntilCommit()
    {
        const QString file = path(QStringLiteral("kept.txt"));
        writeBytes(file, "former");
        {
            LineWriter writer;
            QVERIFY(writer.open(file, LineEncoding::Utf8));
            writer.writeLine(u"new");
        } // abandoned without commit
        QCOMPARE(readBytes(file), QByteArray("former"));
    }

    // Whatever the file held before, afterwards it holds exactly the written
    // bytes, and a long file comes out whole through many buffers.
    void holdsExactlyTheWrittenBytes_data()
    {
        // Rows cover: no former file; a 20000-byte former file longer than the new content; no
        // lines over that long file; and 300 lines through a 4096-byte buffer.
        QTest::addColumn<QByteArray>("former");
        QTest::addColumn<int>("lineCount");
        const QByteArray longer(20000, 'X');
        QTest::newRow("new file") << QByteArray() << 3;
        QTest::newRow("longer former") << longer << 3;
        QTest::newRow("no line") << longer << 0;
        QTest::newRow("many lines") << longer << kManyLines;
    }

    void holdsExactlyTheWrittenBytes()
    {
        QFETCH(QByteArray, former);
        QFETCH(int, lineCount);
        const QString file = path(QStringLiteral("written.txt"));
        // The file is removed first so the "new file" row starts with no file; the other rows then
        // write their former content.
        QFile::remove(file);
        if (!former.isEmpty())
            writeBytes(file, former);
        const QStringList lines = numberedLines(lineCount);
        LineWriter writer(4096);
        writeWith(writer, file, lines);
        // If commit fails, the message names the failure.
        QVERIFY2(writer.commit(), qPrintable(fileFailureText(writer.failure(), QString())));
        QVERIFY(readBytes(file) == asUtf8File(lines)); // QCOMPARE would print megabytes
    }

    // A writer abandoned half-way, past many buffers, leaves the former file.
    void anAbandonedWriterLeavesTheFormerFile()
    {
        const QString file = path(QStringLiteral("abandoned.txt"));
        // The former file is 600000 bytes of X, more than the writer puts out, so a partly written
        // file would differ from it.
        const QByteArray former(kManyLines * 2000, 'X');
        writeBytes(file, former);
        {
            LineWriter writer(4096);
            writeWith(writer, file, numberedLines(kManyLines));
            // writeOut must succeed, yet with no commit the file must still read as the former
            // content.
            QVERIFY(writer.writeOut());
        }
        QVERIFY(readBytes(file) == former);
    }

    // Every line ends with the break set, in every encoding; in UTF-7 the
    // break ends a base-64 run.
    void writesTheLineBreakSet_data()
    {
        QTest::addColumn<LineEncoding>("encoding");
        QTest::addColumn<LineBreak>("lineBreak");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("UTF-8, CR LF") << LineEncoding::Utf8 << LineBreak::CrLf << QByteArray("\xEF\xBB\xBF" "a=\xC3\xA9\r\nb\r\n");
        QTest::newRow("UTF-8, LF") << LineEncoding::Utf8 << LineBreak::Lf << QByteArray("\xEF\xBB\xBF" "a=\xC3\xA9\nb\n");
        QTest::newRow("UTF-8, CR") << LineEncoding::Utf8 << LineBreak::Cr << QByteArray("\xEF\xBB\xBF" "a=\xC3\xA9\rb\r");
        QTest::newRow("ASCII, LF") << LineEncoding::Ascii << LineBreak::Lf << QByteArray("a=?\nb\n");
        // The length 14 is given because the UTF-16 bytes hold NULs that a C string would stop at:
        // 2 for the mark, 6 for "a=é", 2 for each break and 2 for "b".
        QTest::newRow("UTF-16 little-endian, LF")
            << LineEncoding::Unicode << LineBreak::Lf << QByteArray("\xFF\xFE" "a\0=\0\xE9\0\n\0b\0\n\0", 14);
        QTest::newRow("UTF-16 big-endian, CR")
            << LineEncoding::BigEndianUnicode << LineBreak::Cr << QByteArray("\xFE\xFF" "\0a\0=\0\xE9\0\r\0b\0\r", 14);
        // UTF-7 writes é as the run +AOk.
        QTest::newRow("UTF-7, LF") << LineEncoding::Utf7 << LineBreak::Lf << QByteArray("a=+AOk\nb\n");
    }

    void writesTheLineBreakSet()
    {
        QFETCH(LineEncoding, encoding);
        QFETCH(LineBreak, lineBreak);
        QFETCH(QByteArray, expected);
        const QString file = path(QStringLiteral("breaks.txt"));
        LineWriter writer;
        QVERIFY(writer.open(file, encoding));
        writer.setLineBreak(lineBreak);
        writer.writeLine(u"a=\u00E9");
        writer.writeLine(u"b");
        QVERIFY(writer.commit());
        QCOMPARE(readBytes(file), expected);
    }

    // writeLine is still called after the failed open; commit then returns false, and the failure
    // still reads NoFolder.
    void reportsFilesItCannotUse()
    {
        LineReader reader;
        QVERIFY(!reader.open(path(QStringLiteral("missing.txt")), LineEncoding::Utf8));
        QCOMPARE(reader.failure().reason, FailureReason::NotFound);
        QCOMPARE(reader.failure().path, path(QStringLiteral("missing.txt")));
        LineWriter writer;
        QVERIFY(!writer.open(path(QStringLiteral("no/folder/file.txt")), LineEncoding::Utf8));
        writer.writeLine(u"ignored");
        QVERIFY(!writer.commit());
        QCOMPARE(writer.failure().reason, FailureReason::NoFolder);
    }

    // The lines read as bytes are the lines the decoding reader gives, in any
    // piece size, and only lines of valid UTF-8 come as bytes.
    void readsBytesAsTheDecodingReaderReadsText_data()
    {
        addTrickyUtf8Rows();
    }

    // utf8 and ascii are the decoding reader's lines from one read. The byte readers must match
    // them for every piece size, from 1 byte to 1 << 18 (256 KiB).
    void readsBytesAsTheDecodingReaderReadsText()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("bytes.txt"));
        writeBytes(file, bytes);
        const QStringList utf8 = readLines(file, LineEncoding::Utf8);
        const QStringList ascii = readLines(file, LineEncoding::Ascii);
        for (const qsizetype pieceSize : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(16),
                                          qsizetype(17), qsizetype(1) << 18}) {
            QCOMPARE(readUtf8Lines(file, pieceSize), utf8);
            QCOMPARE(readByteLinesAsAscii(file, pieceSize), ascii);
        }
    }

    // A file without a mark is read as UTF-8, and a file with a mark by the encoding the mark
    // names. Breaks differ per row, and the lines must be é and x in each.
    void readsATextListByItsMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("é\r\nx\r\n");
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBFé\nx");
        QTest::newRow("UTF-16LE with mark") << QByteArray::fromHex("fffee9000d000a007800");
        QTest::newRow("UTF-16BE with mark") << QByteArray::fromHex("feff00e9000a0078000a");
    }

    void readsATextListByItsMark()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path(QStringLiteral("list.txt"));
        writeBytes(file, bytes);
        LineReader reader;
        // openTextList takes no encoding; it works out the encoding from the file itself.
        QVERIFY(reader.openTextList(file));
        QStringList lines;
        QStringView line;
        while (reader.readLine(line))
            lines << line.toString();
        QCOMPARE(lines, QStringList({"é", "x"}));
    }
};

QTEST_GUILESS_MAIN(TestLineFile)
#include "tst_linefile.moc"
