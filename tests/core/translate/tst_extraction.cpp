#include "common/LineFileHelpers.h"
#include "common/MemoryClipboard.h"

#include "core/files/SameFile.h"
#include "core/translate/EncodingCheck.h"
#include "core/translate/Extraction.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include "common/FileSizeLimit.h"
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(FailureReason)

namespace {

const int kUtf8 = int(LineEncoding::Utf8);

bool makeFifo(const QString& path)
{
#ifdef Q_OS_UNIX
    return QFile::exists(path) || ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return true;
#endif
}

} // namespace

class TestExtraction : public QObject
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    ExtractionInput inputFor(const QByteArray& sourceBytes, int encodingIndex = kUtf8) const
    {
        writeBytes(path(QStringLiteral("source.lng")), sourceBytes);
        ExtractionInput input;
        input.sourcePath = path(QStringLiteral("source.lng"));
        input.destinationPath = path(QStringLiteral("dest.lng"));
        input.tempFilePath = path(QStringLiteral("the_zov_tmp.txt"));
        input.encodingIndex = encodingIndex;
        input.separator = QStringLiteral("=");
        return input;
    }

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::System))
            QFile::remove(path(name));
    }

    void marksTranslatableLines_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("leadingLines");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("leadingLinesAfter");

        QTest::newRow("keys equal to and inside texts")
            << QByteArray("[Buttons]\r\nOK=OK\r\nbtnCancel=Cancel\r\n") << "=" << "" << 0
            << "[Buttons]\r\nOK=#0#\r\nbtnCancel=#1#\r\n" << "OK\r\nCancel\r\n" << 0;
        QTest::newRow("blanks and separators in texts") << QByteArray("Caption = Open\r\na=b=c\r\n") << "=" << ""
                                                        << 0 << "Caption =#0#\r\na=#1#\r\n" << " Open\r\nb=c\r\n" << 0;
        QTest::newRow("two-character separator") << QByteArray("k::v\r\nx:y\r\n") << "::" << "" << 0
                                                 << "k:#0#\r\nx:y\r\n" << ":v\r\n" << 0;
        QTest::newRow("empty texts and numbers stay")
            << QByteArray("Key=\r\nCount=12\r\nMask=$FF\r\nRatio=1,5\r\nName=Zovanta\r\n") << "=" << "" << 0
            << "Key=\r\nCount=12\r\nMask=$FF\r\nRatio=1,5\r\nName=#0#\r\n" << "Zovanta\r\n" << 0;
        QTest::newRow("start prefix") << QByteArray("; a=b\r\nc=d\r\n") << "=" << ";" << 0 << "; a=b\r\nc=#0#\r\n"
                                      << "d\r\n" << 0;
        QTest::newRow("no start prefix") << QByteArray("; a=b\r\nc=d\r\n") << "=" << "" << 0
                                         << "; a=#0#\r\nc=#1#\r\n" << "b\r\nd\r\n" << 0;
        QTest::newRow("three leading lines") << QByteArray("a=1a\r\nb=2b\r\nc=3c\r\nd=4d\r\n") << "=" << "" << 3
                                             << "a=1a\r\nb=2b\r\nc=3c\r\nd=#0#\r\n" << "4d\r\n" << 3;
        QTest::newRow("leading lines as many as lines") << QByteArray("a=x\r\nb=y\r\n") << "=" << "" << 2
                                                        << "a=#0#\r\nb=#1#\r\n" << "x\r\ny\r\n" << 0;
        QTest::newRow("leading lines beyond the end") << QByteArray("a=x\r\nb=y") << "=" << "" << 50
                                                      << "a=#0#\r\nb=#1#\r\n" << "x\r\ny\r\n" << 0;
        QTest::newRow("leading lines one less than lines") << QByteArray("a=x\r\nb=y\r\n") << "=" << "" << 1
                                                           << "a=x\r\nb=#0#\r\n" << "y\r\n" << 1;
        QTest::newRow("negative leading lines") << QByteArray("a=x\r\n") << "=" << "" << -4 << "a=#0#\r\n"
                                                << "x\r\n" << 0;
        QTest::newRow("LF breaks become CR LF") << QByteArray("[S]\na=x\n\nb=y\n") << "=" << "" << 0
                                                << "[S]\r\na=#0#\r\n\r\nb=#1#\r\n" << "x\r\ny\r\n" << 0;
        QTest::newRow("lone CR breaks, no final break") << QByteArray("a=x\rb=y") << "=" << "" << 0
                                                        << "a=#0#\r\nb=#1#\r\n" << "x\r\ny\r\n" << 0;
        QTest::newRow("own mark skipped and written once") << QByteArray("\xEF\xBB\xBF" "a=é\r\n") << "=" << ""
                                                          << 0 << "a=#0#\r\n" << "é\r\n" << 0;
    }

    void marksTranslatableLines()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, separator);
        QFETCH(QString, prefix);
        QFETCH(int, leadingLines);
        QFETCH(QString, destination);
        QFETCH(QString, clipboard);
        QFETCH(int, leadingLinesAfter);

        ExtractionInput input = inputFor(source);
        input.separator = separator;
        input.startPrefix = prefix;
        input.leadingLines = leadingLines;
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QString());
        QVERIFY(!result.isError);
        QCOMPARE(result.leadingLines, leadingLinesAfter);
        QCOMPARE(result.textCount, clipboard.count(QStringLiteral("\r\n")));
        QCOMPARE(readBytes(input.destinationPath), QByteArray("\xEF\xBB\xBF") + destination.toUtf8());
        QCOMPARE(memory.content, clipboard);
        QCOMPARE(readBytes(input.tempFilePath), QByteArray("\xEF\xBB\xBF") + clipboard.toUtf8());
    }

    // The one encoding is used for the source, the temporary file and the destination.
    void usesTheChosenEncodingThroughout_data()
    {
        addEncodingRows();
    }

    void usesTheChosenEncodingThroughout()
    {
        QFETCH(LineEncoding, encoding);
        const int encodingIndex = int(encoding);
        const QStringList source = {QStringLiteral("[Grüße]"), QStringLiteral("Ελληνικά=Кириллица 日本語 😀"),
                                    QStringLiteral("n=1")};
        ExtractionInput input = inputFor({}, encodingIndex);
        QVERIFY(writeLines(input.sourcePath, encoding, source));
        MemoryClipboard memory;
        QCOMPARE(ExtractTexts(input, memory).textCount, 1);

        const QString text = QStringLiteral("Кириллица 日本語 😀");
        const QString key = encoding == LineEncoding::Ascii ? asAscii(source.at(1)).section(u'=', 0, 0)
                                                            : QStringLiteral("Ελληνικά");
        QCOMPARE(readLines(input.destinationPath, encoding),
                 QStringList({encoding == LineEncoding::Ascii ? asAscii(source.at(0)) : source.at(0),
                              key + QStringLiteral("=#0#"), QStringLiteral("n=1")}));
        const QString expectedText = encoding == LineEncoding::Ascii ? asAscii(text) : text;
        QCOMPARE(readLines(input.tempFilePath, encoding), QStringList{expectedText});
        QCOMPARE(memory.content, expectedText + QStringLiteral("\r\n"));
        QVERIFY(readBytes(input.tempFilePath).startsWith(byteOrderMark(encoding)));
    }

    void keepsAForeignMarkAsText()
    {
        ExtractionInput input = inputFor(QByteArray("\xEF\xBB\xBFKey=Text\r\n"), int(LineEncoding::Ascii));
        MemoryClipboard memory;
        QCOMPARE(ExtractTexts(input, memory).textCount, 1);
        QCOMPARE(readBytes(input.destinationPath), QByteArray("???Key=#0#\r\n"));
    }

    void withoutTextsLeavesAPlainCopy_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("empty source") << QByteArray();
        QTest::newRow("comments, sections and numbers") << QByteArray("; a=b\n[S]\nn=12\nk=\n");
    }

    void withoutTextsLeavesAPlainCopy()
    {
        QFETCH(QByteArray, source);
        ExtractionInput input = inputFor(source);
        input.startPrefix = QStringLiteral(";");
        writeBytes(input.tempFilePath, "former texts");
        MemoryClipboard memory;
        memory.content = QStringLiteral("former clipboard");
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QStringLiteral("MsgNoItem"));
        QVERIFY(!result.isError);
        QCOMPARE(result.textCount, 0);
        QCOMPARE(readBytes(input.destinationPath), source);
        QCOMPARE(readBytes(input.tempFilePath), QByteArray("former texts"));
        QCOMPARE(memory.content, QStringLiteral("former clipboard"));
    }

    // A source that is missing or not a regular file is refused before
    // anything is written: the former destination (perhaps corrected by hand)
    // stays, and a device or a pipe is never read.
    void refusesASourceThatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::addColumn<FailureReason>("reason");
        QTest::newRow("missing") << "missing.lng" << "MsgErrorSourceMissing" << FailureReason::NotFound;
        QTest::newRow("folder") << "folder" << "MsgErrorSourceNotFile" << FailureReason::NotRegular;
#ifdef Q_OS_UNIX
        QTest::newRow("endless device") << "/dev/zero" << "MsgErrorSourceNotFile" << FailureReason::NotRegular;
        QTest::newRow("pipe") << "pipe" << "MsgErrorSourceNotFile" << FailureReason::NotRegular;
#endif
    }

    void refusesASourceThatIsNoRegularFile()
    {
        QFETCH(QString, source);
        QFETCH(QString, key);
        QFETCH(FailureReason, reason);
        ExtractionInput input = inputFor({});
        QDir(m_dir.path()).mkpath(QStringLiteral("folder"));
        QVERIFY(makeFifo(path(QStringLiteral("pipe"))));
        input.sourcePath = source.startsWith(u'/') ? source : path(source);
        writeBytes(input.destinationPath, "former destination");
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, key);
        QVERIFY(result.isError);
        QCOMPARE(result.failure.kind, FileKind::SourceFile);
        QCOMPARE(result.failure.reason, reason);
        QCOMPARE(result.failure.path, input.sourcePath);
        QCOMPARE(readBytes(input.destinationPath), QByteArray("former destination"));
        QVERIFY(!QFile::exists(input.tempFilePath));
        QVERIFY(memory.content.isEmpty());
    }

    void unwritableDestinationFails_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<FailureReason>("reason");
        QTest::newRow("missing folder") << "no-folder/dest.lng" << FailureReason::NoFolder;
        QTest::newRow("a folder in its place") << "folder" << FailureReason::IsFolder;
#ifdef Q_OS_UNIX // links and folder permissions as Unix has them
        QTest::newRow("a link to nothing") << "dangling.lng" << FailureReason::DanglingLink;
        QTest::newRow("read-only folder") << "read-only/dest.lng" << FailureReason::ReadOnlyFolder;
#endif
    }

    void unwritableDestinationFails()
    {
        QFETCH(QString, destination);
        QFETCH(FailureReason, reason);
        ExtractionInput input = inputFor("a=b\r\n");
        QDir(m_dir.path()).mkpath(QStringLiteral("folder"));
        QFile::link(path(QStringLiteral("no-folder/target.lng")), path(QStringLiteral("dangling.lng")));
        QDir(m_dir.path()).mkpath(QStringLiteral("read-only"));
        QFile::setPermissions(path(QStringLiteral("read-only")), QFile::ReadOwner | QFile::ExeOwner);
#ifdef Q_OS_UNIX
        if (destination.startsWith(QLatin1String("read-only")) && ::geteuid() == 0)
            QSKIP("root may write into a read-only folder");
#endif
        input.destinationPath = path(destination);
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QStringLiteral("MsgErrorDestFile"));
        QCOMPARE(result.failure.action, FileAction::Write);
        QCOMPARE(result.failure.reason, reason);
        QCOMPARE(result.failure.path, input.destinationPath);
        QVERIFY(!QFile::exists(input.tempFilePath));
    }

    // However the destination is spelt, the source is never deleted or overwritten.
    void refusesTheSourceAsDestination_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("same path") << "source.lng";
        QTest::newRow("current-folder part") << "./source.lng";
        QTest::newRow("parent-folder part") << "sub/../source.lng";
        QTest::newRow("symbolic link") << "link.lng";
        QTest::newRow("hard link") << "hard.lng";
    }

    void refusesTheSourceAsDestination()
    {
        QFETCH(QString, spelling);
        const QByteArray source("a=b\r\n");
        ExtractionInput input = inputFor(source);
        QDir(m_dir.path()).mkpath(QStringLiteral("sub"));
        QVERIFY(QFile::link(input.sourcePath, path(QStringLiteral("link.lng"))));
#ifdef Q_OS_UNIX
        QCOMPARE(::link(QFile::encodeName(input.sourcePath).constData(),
                        QFile::encodeName(path(QStringLiteral("hard.lng"))).constData()),
                 0);
#else
        if (spelling == QLatin1String("hard.lng"))
            QSKIP("hard links are made here only on Unix");
#endif
        input.destinationPath = m_dir.path() + u'/' + spelling;
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QStringLiteral("MsgErrorDestFile"));
        QVERIFY(result.isError);
        QCOMPARE(readBytes(input.sourcePath), source);
        QVERIFY(!QFile::exists(input.tempFilePath));
        QVERIFY(memory.content.isEmpty());
    }

    void refusesADestinationSpeltInOtherCase()
    {
        ExtractionInput input = inputFor("a=b\r\n");
        const QString otherCase = path(QStringLiteral("SOURCE.LNG"));
        if (!QFile::exists(otherCase))
            QSKIP("this file system tells letter case apart");
        input.destinationPath = otherCase;
        MemoryClipboard memory;
        QCOMPARE(ExtractTexts(input, memory).messageKey, QStringLiteral("MsgErrorDestFile"));
        QCOMPARE(readBytes(input.sourcePath), QByteArray("a=b\r\n"));
    }

    void tellsWhetherPathsNameTheSameFile_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("existing, relative part") << "x.lng" << "sub/../x.lng" << true;
        QTest::newRow("existing, link") << "x.lng" << "x-link.lng" << true;
        QTest::newRow("two existing files") << "x.lng" << "y.lng" << false;
        QTest::newRow("missing, relative part") << "new.lng" << "./sub/../new.lng" << true;
        QTest::newRow("missing and existing") << "new.lng" << "x.lng" << false;
        QTest::newRow("two missing files") << "new.lng" << "other.lng" << false;
    }

    void tellsWhetherPathsNameTheSameFile()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QDir(m_dir.path()).mkpath(QStringLiteral("sub"));
        writeBytes(path(QStringLiteral("x.lng")), "x");
        writeBytes(path(QStringLiteral("y.lng")), "y");
        QFile::link(path(QStringLiteral("x.lng")), path(QStringLiteral("x-link.lng")));
        QCOMPARE(namesSameFile(path(a), m_dir.path() + u'/' + b), same);
    }

    void refusesTheSourceAsTemporaryFile()
    {
        ExtractionInput input = inputFor("a=b\r\n");
        input.tempFilePath = input.sourcePath;
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QStringLiteral("MsgErrorTempFile"));
        QCOMPARE(readBytes(input.sourcePath), QByteArray("a=b\r\n"));
    }

    // The temporary file comes first: when it cannot be written, the former
    // destination stays as it was and the clipboard is not touched.
    void unwritableTemporaryFileStopsBeforeTheDestination()
    {
        ExtractionInput input = inputFor("a=b\n");
        input.tempFilePath = path(QStringLiteral("no-folder/the_zov_tmp.txt"));
        writeBytes(input.destinationPath, "former destination");
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QStringLiteral("MsgErrorTempFile"));
        QVERIFY(result.isError);
        QCOMPARE(result.failure.reason, FailureReason::NoFolder);
        QCOMPARE(result.failure.path, input.tempFilePath);
        QCOMPARE(readBytes(input.destinationPath), QByteArray("former destination"));
        QVERIFY(memory.content.isEmpty());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), 2); // no copy left beside it
    }

    // The marked destination is written beside the former one and takes its
    // place only when it is whole: a write cut short by a full disk leaves
    // the former destination, and the message says the disk is full.
    void fullDiskKeepsTheFormerDestination()
    {
#ifndef Q_OS_UNIX
        QSKIP("a full disk is made here only on Unix");
#else
        QByteArray source;
        for (int line = 0; line < 2000; ++line)
            source += "Key" + QByteArray::number(line) + "=Текст ελληνικά 日本語 😀 number " + QByteArray::number(line) + "\r\n";
        ExtractionInput input = inputFor(source);
        writeBytes(input.destinationPath, "former destination");
        MemoryClipboard memory;
        ExtractionResult result;
        {
            const FileSizeLimit limit(20000);
            result = ExtractTexts(input, memory);
        }
        QVERIFY(result.isError);
        QCOMPARE(result.failure.reason, FailureReason::DiskFull);
        QCOMPARE(readBytes(input.destinationPath), QByteArray("former destination"));
#endif
    }

    void withoutTextsAnUnwritableTemporaryFileDoesNotMatter()
    {
        ExtractionInput input = inputFor("[only a section]\n");
        input.tempFilePath = path(QStringLiteral("no-folder/the_zov_tmp.txt"));
        MemoryClipboard memory;
        QCOMPARE(ExtractTexts(input, memory).messageKey, QStringLiteral("MsgNoItem"));
    }

    // The clipboard comes last: both files are written when it fails.
    void clipboardFailureComesAfterBothFiles()
    {
        ExtractionInput input = inputFor("a=b\n");
        MemoryClipboard memory;
        memory.failWrites = true;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QStringLiteral("MsgErrorTempFile"));
        QCOMPARE(readBytes(input.tempFilePath), QByteArray("\xEF\xBB\xBF" "b\r\n"));
        QCOMPARE(readBytes(input.destinationPath), QByteArray("\xEF\xBB\xBF" "a=#0#\r\n"));
    }

    void runningAgainNumbersAfresh()
    {
        ExtractionInput input = inputFor("a=b\nc=d\n");
        MemoryClipboard memory;
        QCOMPARE(ExtractTexts(input, memory).textCount, 2);
        writeBytes(input.sourcePath, "c=d\n");
        QCOMPARE(ExtractTexts(input, memory).textCount, 1);
        QCOMPARE(readBytes(input.destinationPath), QByteArray("\xEF\xBB\xBF" "c=#0#\r\n"));
        QCOMPARE(memory.content, QStringLiteral("d\r\n"));
    }

    // The lines that the chosen encoding would not give back as they are.
    void countsTheLinesAnEncodingWouldChange_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<LineEncoding>("encoding");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("first");
        QTest::newRow("valid UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF" "a=\xC3\xA9\r\n") << LineEncoding::Utf8 << 0 << 0;
        QTest::newRow("Windows-1252 as UTF8") << QByteArray("a=b\r\nc=\xE9\nd=\xE0\r") << LineEncoding::Utf8 << 2 << 2;
        QTest::newRow("UTF-8 as ASCII") << QByteArray("a=b\r\nc=\xC3\xA9\r\n") << LineEncoding::Ascii << 1 << 2;
        QTest::newRow("lone CR breaks") << QByteArray("\x80\rb\rc\x81") << LineEncoding::Utf7 << 2 << 1;
        QTest::newRow("UTF-16 with a byte left over") << QByteArray("\xFF\xFE" "a\0\n\0b", 7) << LineEncoding::Unicode << 1 << 2;
        QTest::newRow("UTF-16 whole") << QByteArray("\xFF\xFE" "a\0\xE9\0", 6) << LineEncoding::Unicode << 0 << 0;
    }

    void countsTheLinesAnEncodingWouldChange()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(LineEncoding, encoding);
        QFETCH(int, changed);
        QFETCH(int, first);
        writeBytes(path(QStringLiteral("check.lng")), bytes);
        const EncodingCheck check = checkSourceEncoding(path(QStringLiteral("check.lng")), encoding);
        QCOMPARE(check.changedLines, changed);
        QCOMPARE(check.firstLine, first);
    }

    void withoutTextsTheDestinationBecomesACopy()
    {
        ExtractionInput input = inputFor("[only a section]\n");
        writeBytes(input.destinationPath, "former destination");
        MemoryClipboard memory;
        QCOMPARE(ExtractTexts(input, memory).messageKey, QStringLiteral("MsgNoItem"));
        QCOMPARE(readBytes(input.destinationPath), QByteArray("[only a section]\n"));
    }

    // A UTF-8 source is read as bytes where it is valid UTF-8. Whatever its
    // bytes, the result is the one of the same lines decoded and extracted
    // as text, here from a UTF-16 copy: destination, temporary file,
    // clipboard and counts, under several separators, prefixes and leading lines.
    void bytesGiveWhatDecodedTextGives_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("leadingLines");
        struct Rules
        {
            const char* name;
            QString separator, prefix;
            int leadingLines;
        };
        const Rules rulesList[] = {{"=, prefix ;", QStringLiteral("="), QStringLiteral(";"), 0},
                                   {"=, 2 leading lines", QStringLiteral("="), QString(), 2},
                                   {"\u00E9, prefix k", QStringLiteral("\u00E9"), QStringLiteral("k"), 0},
                                   {"=#, prefix U+FEFF", QStringLiteral("=#"), QStringLiteral("\uFEFF"), 0}};
        for (const auto& [name, bytes] : trickyUtf8Files()) {
            for (const Rules& rules : rulesList)
                QTest::addRow("%s; %s", name, rules.name) << bytes << rules.separator << rules.prefix << rules.leadingLines;
        }
    }

    void bytesGiveWhatDecodedTextGives()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, separator);
        QFETCH(QString, prefix);
        QFETCH(int, leadingLines);
        ExtractionInput input = inputFor(bytes);
        input.separator = separator;
        input.startPrefix = prefix;
        input.leadingLines = leadingLines;
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        const QString clipboard = memory.content;

        ExtractionInput decoded = input;
        decoded.sourcePath = path(QStringLiteral("source16.lng"));
        decoded.destinationPath = path(QStringLiteral("dest16.lng"));
        decoded.tempFilePath = path(QStringLiteral("texts16.txt"));
        decoded.encodingIndex = int(LineEncoding::Unicode);
        QVERIFY(writeLines(decoded.sourcePath, LineEncoding::Unicode, readLines(input.sourcePath, LineEncoding::Utf8)));
        memory.content.clear();
        const ExtractionResult expected = ExtractTexts(decoded, memory);

        QCOMPARE(result.messageKey, expected.messageKey);
        QCOMPARE(result.textCount, expected.textCount);
        QCOMPARE(result.leadingLines, expected.leadingLines);
        QCOMPARE(clipboard, memory.content);
        if (expected.messageKey == QLatin1String("MsgNoItem")) {
            QCOMPARE(readBytes(input.destinationPath), bytes);
            return;
        }
        const QByteArray destination = readBytes(input.destinationPath);
        const QByteArray texts = readBytes(input.tempFilePath);
        QCOMPARE(destination, asUtf8File(readLines(decoded.destinationPath, LineEncoding::Unicode)));
        QCOMPARE(texts, asUtf8File(readLines(decoded.tempFilePath, LineEncoding::Unicode)));

        // The scripted form takes the same way and writes the same files.
        QCOMPARE(ExtractTextsToFile(input).textCount, result.textCount);
        QCOMPARE(readBytes(input.destinationPath), destination);
        QCOMPARE(readBytes(input.tempFilePath), texts);
    }

    void scriptedFormWritesTheTextsAsUtf8()
    {
        ExtractionInput input = inputFor(QByteArray::fromHex("fffe61003d00e9000a00"), int(LineEncoding::Unicode));
        input.tempFilePath = path(QStringLiteral("texts.txt"));
        const ExtractionResult result = ExtractTextsToFile(input);
        QCOMPARE(result.messageKey, QString());
        QCOMPARE(result.textCount, 1);
        // With its mark, so that a text that starts with U+FEFF keeps it when read back.
        QCOMPARE(readBytes(input.tempFilePath), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n"));
        QCOMPARE(readBytes(input.destinationPath), QByteArray::fromHex("fffe61003d002300300023000d000a00"));
    }

    // Asked to refuse invalid lines, the scripted form checks the source before
    // it writes anything: a refused source leaves the destination and the texts
    // file as they were, wherever its first invalid line lies; a valid one gives
    // what an extraction without the check gives.
    void refusesASourceWithInvalidLines_data()
    {
        QByteArray longFile;
        for (int i = 0; i < 50000; ++i)
            longFile += "Key" + QByteArray::number(i) + "=Text " + QByteArray::number(i) + "\r\n";
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("first");
        QTest::newRow("invalid text") << QByteArray("a=b\r\nc=d\xE9j\xE0\r\ne=f\r\n") << 1 << 2;
        QTest::newRow("invalid comment after many texts") << longFile + "; caf\xE9\r\n" << 1 << 50001;
        QTest::newRow("invalid and nothing to translate") << QByteArray("[S\xE9]\r\n[T\xE9]\r\n") << 2 << 1;
        QTest::newRow("valid") << longFile + "x=caf\xC3\xA9\r\n" << 0 << 0;
    }

    void refusesASourceWithInvalidLines()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, changed);
        QFETCH(int, first);
        ExtractionInput input = inputFor(source);
        writeBytes(input.destinationPath, "former destination");
        writeBytes(input.tempFilePath, "former texts");
        const ExtractionResult result = ExtractTextsToFile(input, InvalidLines::Refuse);
        QCOMPARE(result.invalidLines.changedLines, changed);
        QCOMPARE(result.invalidLines.firstLine, first);
        if (changed > 0) {
            QVERIFY(result.isError);
            QCOMPARE(readBytes(input.destinationPath), QByteArray("former destination"));
            QCOMPARE(readBytes(input.tempFilePath), QByteArray("former texts"));
            return;
        }
        QVERIFY2(!result.isError, qPrintable(result.messageKey));
        const QByteArray destination = readBytes(input.destinationPath);
        const QByteArray texts = readBytes(input.tempFilePath);
        QCOMPARE(ExtractTextsToFile(input).textCount, result.textCount);
        QVERIFY(readBytes(input.destinationPath) == destination);
        QVERIFY(readBytes(input.tempFilePath) == texts);
    }
};

QTEST_GUILESS_MAIN(TestExtraction)
#include "tst_extraction.moc"
