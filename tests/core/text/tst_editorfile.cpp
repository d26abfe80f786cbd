/*
 * Tests how the editor loads and saves files. decodeEditorFile and encodeEditorFile must give back
 * the exact bytes when nothing is edited, detect the mark, the byte-wise fallback and the
 * line-break style, and hold the text with LF breaks only. readEditorText is fed small pieces
 * through a QBuffer or a device that fails, and must match a whole-file decode, starting the sink
 * again when a later byte is not UTF-8. readEditorFile and writeEditorFile must name the path and
 * the reason when they fail, and must either replace a file whole or leave it untouched.
 */
#include "common/CompareSamples.h"
#include "common/TestFiles.h"
#include "core/text/EditorFile.h"

#ifdef Q_OS_UNIX
#include "common/FileSizeLimit.h"
#include <sys/stat.h>
#endif

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

// Registered so these enums can be used as columns of test data.
Q_DECLARE_METATYPE(LineBreak)
Q_DECLARE_METATYPE(BomEncoding)
Q_DECLARE_METATYPE(FailureReason)

namespace {

// Keeps the text handed over since the last start, and how often it started.
class RecordingSink : public EditorTextSink
{
public:
    // Cleared on every start, so after a restart it holds only the text of the last pass.
    QByteArray text;
    // Counts passes. The restart test expects 2: one UTF-8 pass and one byte-wise pass.
    int starts = 0;

    // The size argument is ignored.
    void start(qint64) override
    {
        text.clear();
        ++starts;
    }

    // Pieces are appended as they come, with no check that a piece ends on a character boundary.
    void append(QByteArrayView utf8) override { text.append(utf8); }
};

// Gives its bytes up to `failAt`, then fails as a disk that cannot be read does.
class FailingDevice : public QIODevice
{
public:
    // The device opens itself in the constructor, so readEditorText can read from it at once.
    FailingDevice(QByteArray bytes, qint64 failAt)
        : m_bytes(std::move(bytes))
        , m_failAt(failAt)
    {
        open(QIODevice::ReadOnly);
    }

    // Being sequential, the device cannot be seeked back and offers no fixed size to the reader.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Once m_failAt bytes are out, every further call returns -1, which QIODevice treats as an
        // error, not as the end of the data (0).
        if (m_read >= m_failAt)
            return -1;
        // No byte at or past m_failAt is ever handed out. With 30 bytes, failAt 25 and maxSize 16,
        // the calls give 16, then 9, then -1.
        const qint64 size = std::min(maxSize, m_failAt - m_read);
        std::memcpy(data, m_bytes.constData() + m_read, size_t(size));
        m_read += size;
        return size;
    }

    // Writing always fails, since the device is opened read-only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_failAt;
    // How many bytes have been handed out so far. It is the offset of the next copy.
    qint64 m_read = 0;
};

// Reads the bytes through a QBuffer in pieces of pieceSize bytes, fills format, and returns the
// sink. A failed read ends the whole run through qFatal.
RecordingSink readInPieces(QByteArray bytes, qsizetype pieceSize, EditorFileFormat& format)
{
    // The buffer points at the parameter's own copy, which lives until the function returns.
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    RecordingSink sink;
    if (!readEditorText(device, sink, format, pieceSize))
        qFatal("a buffer could not be read");
    return sink;
}

} // namespace

class TestEditorFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows cover every corpus file plus the line-break and job-encoding samples. Rows are tagged
    // by file name only.
    void savedWithoutEditsIsTheFileRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const QString& path : corpusFiles())
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << readBytes(path);
        for (const SampleFile& sample : lineBreakSamples() + jobEncodingSamples())
            QTest::newRow(qPrintable(sample.name)) << sample.bytes;
    }

    // Decoding and then encoding unchanged must restore every byte: the mark, the encoding, each
    // line break and any final break.
    void savedWithoutEditsIsTheFileRead()
    {
        QFETCH(QByteArray, bytes);
        const EditorFileText content = decodeEditorFile(bytes);
        QCOMPARE(encodeEditorFile(content.text, content.format), bytes);
    }

    // bytewise is true when the bytes are not valid UTF-8 and are held one character per byte, as
    // in the Windows-1257 row.
    void detectsTheFormatOfRealFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<BomEncoding>("encoding");
        QTest::addColumn<bool>("bytewise");
        QTest::addColumn<LineBreak>("lineBreak");
        QTest::addColumn<QString>("someText");
        // someText is searched for in the decoded UTF-8, so each row checks the decoding as well
        // as the detection.
        QTest::newRow("UTF-8, no mark") << "inno-setup/German.isl" << BomEncoding::Ansi << false
                                        << LineBreak::CrLf << "Setup";
        QTest::newRow("Windows-1257") << "inno-setup/Estonian.isl" << BomEncoding::Ansi << true
                                      << LineBreak::CrLf << "LanguageName=";
        QTest::newRow("UTF-8 mark, LF") << "inno-setup/ScottishGaelic.isl" << BomEncoding::Utf8 << false
                                        << LineBreak::Lf << "SetupAppTitle=Stàladh";
        QTest::newRow("UTF-16 LE, LF") << "portable-virtualbox/catalan.ini" << BomEncoding::Utf16LE
                                       << false << LineBreak::Lf << "[";
        QTest::newRow("UTF-16 LE, CR LF") << "ventoy/languages.ini" << BomEncoding::Utf16LE << false
                                          << LineBreak::CrLf << "简体中文";
    }

    void detectsTheFormatOfRealFiles()
    {
        QFETCH(QString, file);
        QFETCH(BomEncoding, encoding);
        QFETCH(bool, bytewise);
        QFETCH(LineBreak, lineBreak);
        QFETCH(QString, someText);
        SKIP_WITHOUT_CORPUS();
        EditorFileText content;
        FileFailure failure;
        QVERIFY(readEditorFile(corpusFile(file), content, failure));
        QCOMPARE(content.format.encoding, encoding);
        QCOMPARE(content.format.bytewise, bytewise);
        QCOMPARE(content.format.lineBreak, lineBreak);
        // The editor text holds LF only; no CR is left over even from CR LF files.
        QVERIFY(content.text.contains(someText.toUtf8()));
        QVERIFY(!content.text.contains('\r'));
    }

    // style is the style detected for the whole text; editorText is the text with every break made
    // LF. Text with no break, or with lone CR and lone LF mixed, gets CR LF. One U+2028 beside a
    // CR LF gives LineSeparator.
    void lineBreakStyleAndLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineBreak>("style");
        QTest::addColumn<QString>("editorText");
        const QString ls(QChar(0x2028));
        QTest::newRow("CR only") << "a\rb\r" << LineBreak::Cr << "a\nb\n";
        QTest::newRow("LF only") << "a\nb" << LineBreak::Lf << "a\nb";
        QTest::newRow("CR LF") << "a\r\nb\r\n" << LineBreak::CrLf << "a\nb\n";
        QTest::newRow("CR LF and a lone LF") << "a\r\nb\nc" << LineBreak::CrLf << "a\nb\nc";
        QTest::newRow("lone CR and lone LF") << "a\rb\nc" << LineBreak::CrLf << "a\nb\nc";
        QTest::newRow("U+2028 beside CR LF") << "a" + ls + "b\r\nc" << LineBreak::LineSeparator << "a\nb\nc";
        QTest::newRow("no break at all") << "a" << LineBreak::CrLf << "a";
        QTest::newRow("empty") << "" << LineBreak::CrLf << "";
        // CR CR LF is a lone CR followed by a CR LF: two breaks, hence one empty line between a
        // and b.
        QTest::newRow("CR CR LF") << "a\r\r\nb" << LineBreak::CrLf << "a\n\nb";
    }

    void lineBreakStyleAndLines()
    {
        QFETCH(QString, text);
        QFETCH(LineBreak, style);
        QFETCH(QString, editorText);
        // detectLineBreak looks at the bytes as they are; joinByLf then rewrites them in place.
        QByteArray utf8 = text.toUtf8();
        QCOMPARE(detectLineBreak(utf8), style);
        joinByLf(utf8);
        QCOMPARE(utf8, editorText.toUtf8());
    }

    void savingJoinsEveryLineWithTheFileStyle_data()
    {
        QTest::addColumn<LineBreak>("style");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("CR") << LineBreak::Cr << QByteArray("a\rb\rc\rd\r");
        QTest::newRow("LF") << LineBreak::Lf << QByteArray("a\nb\nc\nd\n");
        QTest::newRow("CR LF") << LineBreak::CrLf << QByteArray("a\r\nb\r\nc\r\nd\r\n");
        QTest::newRow("U+2028") << LineBreak::LineSeparator
                                << QByteArray("a\xE2\x80\xA8" "b\xE2\x80\xA8" "c\xE2\x80\xA8" "d\xE2\x80\xA8");
    }

    void savingJoinsEveryLineWithTheFileStyle()
    {
        QFETCH(LineBreak, style);
        QFETCH(QByteArray, saved);
        // Only the break style is set; the rest of the format keeps its defaults.
        EditorFileFormat format;
        format.lineBreak = style;
        // Lines pasted with other breaks take the file's style; the empty last line keeps the final break.
        QCOMPARE(encodeEditorFile("a\r\nb\rc\nd\n", format), saved);
    }

    // "Ok=OK\r\nCancel=Abbrechen\r\n" decodes to two lines plus an empty third, so the final break
    // is held as a line rather than as a flag.
    void finalLineBreakIsAnEmptyLastLine()
    {
        const EditorFileText content = decodeEditorFile("Ok=OK\r\nCancel=Abbrechen\r\n");
        QCOMPARE(content.text.split('\n'), QByteArrayList({"Ok=OK", "Cancel=Abbrechen", ""}));
        // Removing the empty last line removes the final break; nothing is added after the last line.
        QCOMPARE(encodeEditorFile("Ok=OK\nCancel=Abbrechen", content.format),
                 QByteArray("Ok=OK\r\nCancel=Abbrechen"));
    }

    // decoded is the second line the marked samples must show. The ASCII row expects 0x1A in place
    // of each of ü, ß and ö; the UTF-7 row expects the raw +…- runs.
    void jobEncodingsAreShownAsTheyWereWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<BomEncoding>("encoding");
        QTest::addColumn<QString>("secondLine");
        const QString decoded = QStringLiteral("Greeting=Grüße aus Köln");
        // ASCII and UTF-7 files carry no mark: they are shown byte for byte.
        QTest::newRow("ASCII") << "ASCII" << BomEncoding::Ansi
                               << QStringLiteral("Greeting=Gr\x1A\x1A" "e aus K\x1A" "ln");
        QTest::newRow("BigEndianUnicode") << "BigEndianUnicode" << BomEncoding::Utf16BE << decoded;
        QTest::newRow("Unicode") << "Unicode" << BomEncoding::Utf16LE << decoded;
        QTest::newRow("UTF7") << "UTF7" << BomEncoding::Ansi << QStringLiteral("Greeting=Gr+APwA3w-e aus K+APY-ln");
        QTest::newRow("UTF8") << "UTF8" << BomEncoding::Utf8 << decoded;
    }

    void jobEncodingsAreShownAsTheyWereWritten()
    {
        QFETCH(QString, name);
        QFETCH(BomEncoding, encoding);
        QFETCH(QString, secondLine);
        QByteArray bytes;
        // Picks the sample by name. A name that no sample has leaves bytes empty.
        for (const SampleFile& sample : jobEncodingSamples()) {
            if (sample.name == name)
                bytes = sample.bytes;
        }
        const EditorFileText content = decodeEditorFile(bytes);
        QCOMPARE(content.format.encoding, encoding);
        // Even the ASCII and UTF-7 samples are valid UTF-8, so none of them is byte-wise.
        QVERIFY(!content.format.bytewise);
        QCOMPARE(content.format.lineBreak, LineBreak::CrLf);
        // value(1) gives an empty string when there is no second line, so a short sample fails the
        // compare instead of crashing.
        QCOMPARE(QString::fromUtf8(content.text).split(u'\n').value(1), secondLine);
    }

    // 0xFC and 0xDF do not form UTF-8 here, so each byte becomes one character, shown as ü and ß.
    // CR LF still becomes LF.
    void bytesThatAreNotUtf8AreHeldOneCharacterPerByte()
    {
        const EditorFileText content = decodeEditorFile("Ok=Gr\xFC\xDF" "e\r\n");
        QVERIFY(content.format.bytewise);
        QCOMPARE(content.text, QStringLiteral("Ok=Grüße\n").toUtf8());
        // A character that one byte cannot hold does not survive the save.
        QCOMPARE(encodeEditorFile(QStringLiteral("Ok=5 €\n").toUtf8(), content.format), QByteArray("Ok=5 ?\r\n"));
    }

    // Rows probe the limits of strict UTF-8. F4 8F BF BF is U+10FFFF and passes. C0 80 is an
    // overlong NUL, ED A0 80 a surrogate, and F4 90 80 80 lies above U+10FFFF; all three fail.
    void strictUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ASCII") << QByteArray("Ok=OK\r\n") << true;
        QTest::newRow("two, three and four bytes") << QByteArray("\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80") << true;
        QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << true;
        QTest::newRow("Windows-1252 umlaut") << QByteArray("Gr\xFC\xDF" "e") << false;
        QTest::newRow("lone continuation byte") << QByteArray("a\x80") << false;
        QTest::newRow("overlong") << QByteArray("\xC0\x80") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("cut at the end") << QByteArray("a\xE2\x82") << false;
        QTest::newRow("cut in the middle") << QByteArray("\xE2\x82" "a") << false;
    }

    void strictUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(isUtf8(bytes), valid);
        // The byte-wise flag is exactly the negation of isUtf8. Decoding falls back to one
        // character per byte only for invalid UTF-8.
        QCOMPARE(decodeEditorFile(bytes).format.bytewise, !valid);
    }

    // tail is the count of trailing bytes that begin a character not yet complete. "a\xE2\x80"
    // ends with two of U+2028's three bytes, so 2. A lone CR counts 0, and so do bare continuation
    // bytes, since no lead byte opens a character.
    void unfinishedUtf8Tail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("tail");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("ASCII") << QByteArray("a\r") << 0;
        QTest::newRow("two bytes, one there") << QByteArray("a\xC3") << 1;
        QTest::newRow("two bytes, both there") << QByteArray("a\xC3\xA4") << 0;
        QTest::newRow("U+2028, one byte there") << QByteArray("a\xE2") << 1;
        QTest::newRow("U+2028, two bytes there") << QByteArray("a\xE2\x80") << 2;
        QTest::newRow("four bytes, three there") << QByteArray("\xF0\x9F\x98") << 3;
        QTest::newRow("four bytes, all there") << QByteArray("\xF0\x9F\x98\x80") << 0;
        QTest::newRow("continuation bytes only") << QByteArray("\x80\x80\x80\x80") << 0;
    }

    void unfinishedUtf8Tail()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, tail);
        // The global-scope qualifier is needed because this slot has the same name as the function
        // under test.
        QCOMPARE(::unfinishedUtf8Tail(bytes), qsizetype(tail));
    }

    // Pieces as small as a byte cut through every CR LF, U+2028 and character
    // of the samples; text and format must come out as from one piece.
    void anyPieceSizeGivesTheSameTextAndFormat_data()
    {
        // Each sample is read in pieces of 1, 2, 3, 5 and 64 bytes. The three added samples place
        // a lone CR, a U+2028 or a four-byte character after several pieces.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pieceSize");
        QList<SampleFile> samples = lineBreakSamples() + jobEncodingSamples();
        samples.append(SampleFile{"CR LF, then a lone CR late", "a\r\nb\r\nc\r\nd\r\ne\rf"});
        samples.append(SampleFile{"U+2028 after a run of LF", "a\nb\nc\nd\ne\xE2\x80\xA8" "f\n"});
        samples.append(SampleFile{"no mark, UTF-8 with a cut character", "Ok=Gr\xC3\xBC\xC3\x9F" "e\r\nA=\xF0\x9F\x98\x80\r\n"});
        for (const SampleFile& sample : samples) {
            for (const int pieceSize : {1, 2, 3, 5, 64})
                QTest::addRow("%s, pieces of %d", qPrintable(sample.name), pieceSize) << sample.bytes << pieceSize;
        }
    }

    void anyPieceSizeGivesTheSameTextAndFormat()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pieceSize);
        EditorFileFormat format;
        // mixedBreaks is compared too, so the piecewise detector must see the same mix of breaks
        // as the whole-file one.
        const RecordingSink sink = readInPieces(bytes, pieceSize, format);
        const EditorFileText whole = decodeEditorFile(bytes);
        QCOMPARE(sink.text, whole.text);
        QCOMPARE(format.encoding, whole.format.encoding);
        QCOMPARE(format.bytewise, whole.format.bytewise);
        QCOMPARE(format.lineBreak, whole.format.lineBreak);
        QCOMPARE(format.mixedBreaks, whole.format.mixedBreaks);
        // Encoding the piecewise text with the piecewise format must give back the exact bytes.
        QCOMPARE(encodeEditorFile(sink.text, format), bytes);
    }

    // A file without a mark is taken for UTF-8 while it reads as UTF-8; a
    // byte further on that is not starts the text again, decoded another way.
    void laterBytesThatAreNotUtf8StartTheTextAgain()
    {
        // The first 36 bytes are valid UTF-8; the 37th, 0xFC, is not. With 4-byte pieces that
        // failure shows only after nine pieces have already gone to the sink.
        const QByteArray bytes("Ok=OK\r\nCancel=Abbrechen\r\nGreeting=Gr\xFC\xDF" "e\r\n");
        EditorFileFormat format;
        const RecordingSink sink = readInPieces(bytes, 4, format);
        // There are two starts: the UTF-8 pass and the byte-wise restart. Because start clears the
        // sink, the text is that of the second pass alone.
        QCOMPARE(sink.starts, 2);
        QVERIFY(format.bytewise);
        QCOMPARE(sink.text, QStringLiteral("Ok=OK\nCancel=Abbrechen\nGreeting=Grüße\n").toUtf8());
        QCOMPARE(encodeEditorFile(sink.text, format), bytes);
    }

    void failedReadLeavesNoTextAndTheFormat_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // One row has the UTF-8 mark and one has none, so both the mark path and the detection
        // path must leave the format alone when the read fails.
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBFOk=OK\r\nCancel=Abbrechen\r\n");
        QTest::newRow("no mark") << QByteArray("Ok=OK\r\nCancel=Abbrechen\r\n");
    }

    void failedReadLeavesNoTextAndTheFormat()
    {
        QFETCH(QByteArray, bytes);
        // The device fails 5 bytes before the end, after some 4-byte pieces could already have
        // been read.
        FailingDevice device(bytes, bytes.size() - 5);
        RecordingSink sink;
        EditorFileFormat format;
        // Utf16BE is preset as a value neither row would detect, to show that a failed read leaves
        // the format untouched.
        format.encoding = BomEncoding::Utf16BE;
        QVERIFY(!readEditorText(device, sink, format, 4));
        // The sink must end empty even though pieces before the failure were readable.
        QCOMPARE(sink.text, QByteArray());
        QCOMPARE(format.encoding, BomEncoding::Utf16BE);
    }

    // Only a regular file is read: /dev/zero would fill the memory, a pipe block for ever.
    void unreadableFileNamesItAndWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<FailureReason>("reason");
        QTest::newRow("missing") << "missing.lng" << FailureReason::NotFound;
        QTest::newRow("folder") << "folder" << FailureReason::IsFolder;
#ifdef Q_OS_UNIX
        // /dev/zero is given as an absolute path; the test function keeps any name that starts
        // with '/' as it is.
        QTest::newRow("endless device") << "/dev/zero" << FailureReason::NotRegular;
        QTest::newRow("pipe") << "pipe" << FailureReason::NotRegular;
#endif
    }

    void unreadableFileNamesItAndWhy()
    {
        QFETCH(QString, name);
        QFETCH(FailureReason, reason);
        // Each row gets a fresh folder holding the "folder" subfolder and, on Unix, the "pipe"
        // FIFO that the rows name.
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("folder"));
#ifdef Q_OS_UNIX
        // mkfifo creates the named pipe with owner read and write; the call must return 0.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
#endif
        const QString path = name.startsWith(u'/') ? name : dir.filePath(name);
        EditorFileText content;
        FileFailure failure;
        QVERIFY(!readEditorFile(path, content, failure));
        QCOMPARE(failure.action, FileAction::Read);
        QCOMPARE(failure.reason, reason);
        // The failure must name the path exactly as it was given.
        QCOMPARE(failure.path, path);
    }

    // The earlier content is longer than the new one, so a write that failed to truncate would
    // leave its tail behind.
    void writingReplacesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dest.lng"));
        writeBytes(path, QByteArray("a much longer earlier content\r\n"));
        EditorFileFormat format;
        format.encoding = BomEncoding::Utf8;
        FileFailure failure;
        // The text holds LF; the default break style turns it into CR LF, and the Utf8 encoding
        // puts EF BB BF in front.
        QVERIFY(writeEditorFile(path, "Ok=OK\n", format, failure));
        QCOMPARE(readBytes(path), QByteArray("\xEF\xBB\xBFOk=OK\r\n"));
        // Only dest.lng is left in the folder, so no temporary file remains after the write.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"dest.lng"}));
    }

    void failedWriteLeavesTheFileAndTellsWhy()
    {
        QTemporaryDir dir;
        // The folder "gone" does not exist; the write must report this as NoFolder.
        const QString path = dir.filePath(QStringLiteral("gone/dest.lng"));
        FileFailure failure;
        QVERIFY(!writeEditorFile(path, "Ok=OK", EditorFileFormat(), failure));
        QCOMPARE(failure.action, FileAction::Write);
        QCOMPARE(failure.reason, FailureReason::NoFolder);
        QCOMPARE(failure.path, path);
    }

#ifdef Q_OS_UNIX
    // A write cut short (as on a full disk) is never committed: the former
    // file stays whole and the message says that the disk is full.
    void fullDiskKeepsTheFormerFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dest.lng"));
        const QByteArray before("Ok=OK\r\n");
        writeBytes(path, before);
        // 4000 lines of 34 UTF-8 bytes each, Cyrillic plus a four-byte emoji: far past the
        // 4096-byte limit.
        const QByteArray edited = QByteArray("Ok=Больше текста 😀\n").repeated(4000);
        FileFailure failure;
        bool written = true;
        {
            // The limit object lives only in this block, so it is destroyed before the file is
            // read back and the folder is listed.
            const FileSizeLimit limit(4096);
            written = writeEditorFile(path, edited, EditorFileFormat(), failure);
        }
        QVERIFY(!written);
        QCOMPARE(failure.reason, FailureReason::DiskFull);
        QCOMPARE(readBytes(path), before);
        // No partial temporary file remains beside the kept file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"dest.lng"}));
    }
#endif
};

QTEST_GUILESS_MAIN(TestEditorFile)
#include "tst_editorfile.moc"
