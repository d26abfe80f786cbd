/*
 * Exercises text extraction from a language file: ExtractTexts writes a destination in which each
 * translatable text becomes a numbered `#N#` marker, plus a texts file and a clipboard that hold
 * the texts one per CR LF line. ExtractTextsToFile is the same work without a clipboard. Each slot
 * builds its ExtractionInput through inputFor, which writes the source into the one temporary
 * folder that init empties before every test. The checks cover the order of effects (source
 * checks, texts file, destination, clipboard), refusals that leave earlier files untouched,
 * backups, line breaks, encodings, and merges that give the source back. Unix-only cases make
 * pipes, devices, links and resource limits, or kill a child process at a named extraction point.
 */
#include "common/LineFileHelpers.h"
#include "common/MemoryClipboard.h"

#include "core/files/SameFile.h"
#include "core/text/EditorFile.h"
#include "core/translate/EncodingCheck.h"
#include "core/translate/Extraction.h"
#include "core/translate/Merge.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include "common/ChildProcess.h"
#include "common/FileSizeLimit.h"
#include "common/SpecialFiles.h"
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Registered so that these enums can serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(FailureReason)
Q_DECLARE_METATYPE(ExtractionPoint)

namespace {

// ExtractionInput takes the encoding as a plain int, so the enum is converted once here.
const int kUtf8 = int(LineEncoding::Utf8);
// Every UTF-8 destination and texts file expected in these tests starts with these three bytes.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// A language file of `lines` texts, each line and text numbered and marked
// with `tag`, so that texts of two such files never pass for each other.
QByteArray numberedSource(int lines, const char* tag)
{
    QByteArray source;
    for (int line = 0; line < lines; ++line)
        source += "Key" + QByteArray::number(line) + '=' + tag + ' ' + QByteArray::number(line) + "\r\n";
    return source;
}

bool makeFifo(const QString& path)
{
#ifdef Q_OS_UNIX
    // An existing path counts as success, so calling this again for a later row needs no fresh
    // pipe. Off Unix nothing is made, and no row there uses the pipe.
    return QFile::exists(path) || ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return true;
#endif
}

} // namespace

// All slots share one temporary folder. Because init clears its files before each test, every row
// starts from a folder that holds only the subfolders earlier tests made.
class TestExtraction : public QObject
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes the given bytes as the source and fills in fixed names for destination and texts
    // file, with `=` as separator. Callers change fields afterwards for their own case, and
    // `inputFor({})` writes an empty source.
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

    // Made once for the object and shared by every test, so file names inside it are reused from
    // test to test.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // The German locale holds for the whole run, and cleanupTestCase puts back the C locale
    // afterwards. Under it a value such as `Ratio=1,5` is expected to stay unmarked.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        // QDir::System is listed too, so pipes and other special files left by a test are removed
        // with the regular ones. Folders stay, because only files are listed.
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::System))
            QFile::remove(path(name));
    }

    // Each row gives a source, separator, start prefix and leading-line count, and expects the
    // destination text (without its mark), the clipboard, and the leading-line count the result
    // reports. A line is split at its separator, and the key keeps what precedes it, blanks
    // included. For example, `Caption = Open` becomes `Caption =#0#` with ` Open` on the
    // clipboard, and `a=b=c` gives the text `b=c`.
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
        // Empty values and number-like values are not counted as texts, so only Name gets a marker
        // and it is numbered #0#.
        QTest::newRow("empty texts and numbers stay")
            << QByteArray("Key=\r\nCount=12\r\nMask=$FF\r\nRatio=1,5\r\nName=Zovanta\r\n") << "=" << "" << 0
            << "Key=\r\nCount=12\r\nMask=$FF\r\nRatio=1,5\r\nName=#0#\r\n" << "Zovanta\r\n" << 0;
        // With `;` as the start prefix, the line beginning with it is left alone. Without a
        // prefix, the same line is split at its `=` and its key becomes `; a`.
        QTest::newRow("start prefix") << QByteArray("; a=b\r\nc=d\r\n") << "=" << ";" << 0 << "; a=b\r\nc=#0#\r\n"
                                      << "d\r\n" << 0;
        QTest::newRow("no start prefix") << QByteArray("; a=b\r\nc=d\r\n") << "=" << "" << 0
                                         << "; a=#0#\r\nc=#1#\r\n" << "b\r\nd\r\n" << 0;
        // The first leadingLines lines are copied unmarked. When the count reaches the number of
        // lines or goes past it (2 of 2, 50 of 2), every line is marked and the reported count
        // becomes 0, as it does for a negative count. One less than the line count (1 of 2) keeps
        // that line and reports 1.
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
        // LF and lone CR breaks alike become CR LF, an empty line stays an empty line, and a
        // missing final break is added.
        QTest::newRow("LF breaks become CR LF") << QByteArray("[S]\na=x\n\nb=y\n") << "=" << "" << 0
                                                << "[S]\r\na=#0#\r\n\r\nb=#1#\r\n" << "x\r\ny\r\n" << 0;
        QTest::newRow("lone CR breaks, no final break") << QByteArray("a=x\rb=y") << "=" << "" << 0
                                                        << "a=#0#\r\nb=#1#\r\n" << "x\r\ny\r\n" << 0;
        // A UTF-8 mark at the start of the source is not taken as part of the first key, and the
        // destination gets exactly one mark.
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
        // Each text takes one CR LF line on the clipboard, so counting the breaks gives the
        // expected number of texts.
        QCOMPARE(result.textCount, clipboard.count(QStringLiteral("\r\n")));
        // The destination and the texts file both start with the UTF-8 mark, while the clipboard
        // content has none.
        QCOMPARE(readBytes(input.destinationPath), QByteArray("\xEF\xBB\xBF") + destination.toUtf8());
        QCOMPARE(memory.content, clipboard);
        QCOMPARE(readBytes(input.tempFilePath), QByteArray("\xEF\xBB\xBF") + clipboard.toUtf8());
    }

    // The one encoding is used for the source, the temporary file and the destination.
    void usesTheChosenEncodingThroughout_data()
    {
        addEncodingRows();
    }

    // The source mixes Greek, Cyrillic, Japanese and an emoji so that each encoding is tried on
    // characters beyond Latin-1. For ASCII, characters it cannot hold are replaced, so the
    // expected key and section line come from asAscii rather than from literals.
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
        // Whatever bytes byteOrderMark gives for the encoding must open the texts file.
        QVERIFY(readBytes(input.tempFilePath).startsWith(byteOrderMark(encoding)));
    }

    // When ASCII is chosen, UTF-8 mark bytes at the start are not skipped but read as part of the
    // first key. Each of the three bytes comes out as `?`, and no mark is written.
    void keepsAForeignMarkAsText()
    {
        ExtractionInput input = inputFor(QByteArray("\xEF\xBB\xBFKey=Text\r\n"), int(LineEncoding::Ascii));
        MemoryClipboard memory;
        QCOMPARE(ExtractTexts(input, memory).textCount, 1);
        QCOMPARE(readBytes(input.destinationPath), QByteArray("???Key=#0#\r\n"));
    }

    // With no text to mark, both an empty source and one of only comments, sections, numbers and
    // empty values give MsgNoItem.
    void withoutTextsLeavesAPlainCopy_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("empty source") << QByteArray();
        QTest::newRow("comments, sections and numbers") << QByteArray("; a=b\n[S]\nn=12\nk=\n");
    }

    // MsgNoItem is not an error. The destination is a plain byte copy of the source, with no mark
    // added and LF breaks kept, while the former texts file and clipboard content are left as they
    // were.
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
        // Absolute paths such as /dev/zero are used as given, and other names are placed in the
        // test folder.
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
        // Besides the kept destination, no texts file is created and the clipboard stays empty,
        // which shows the source is checked before anything is written.
        QVERIFY(!QFile::exists(input.tempFilePath));
        QVERIFY(memory.content.isEmpty());
    }

    void unwritableDestinationFails_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<FailureReason>("reason");
        // Each row expects its own FailureReason. A link to nothing points into a folder that does
        // not exist, and the read-only folder lacks write permission for its owner.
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
        // Made on every row, whatever the row's destination. A failure to create the link is not
        // checked, because only the matching row depends on it.
        QFile::link(path(QStringLiteral("no-folder/target.lng")), path(QStringLiteral("dangling.lng")));
        QDir(m_dir.path()).mkpath(QStringLiteral("read-only"));
        // The owner keeps read and search permission, so paths inside the folder still resolve
        // while writing into it fails.
        QFile::setPermissions(path(QStringLiteral("read-only")), QFile::ReadOwner | QFile::ExeOwner);
#ifdef Q_OS_UNIX
        // The superuser is not held back by folder permissions, so this row would not fail and is
        // skipped.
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
        // A failing destination leaves no texts file, so the destination is checked before the
        // texts are written.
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

    // The destination below is built by joining strings, so `./`, `..` and link names reach
    // ExtractTexts unchanged. Every spelling must still be found to name the source and refused
    // with MsgErrorDestFile.
    void refusesTheSourceAsDestination()
    {
        QFETCH(QString, spelling);
        const QByteArray source("a=b\r\n");
        ExtractionInput input = inputFor(source);
        QDir(m_dir.path()).mkpath(QStringLiteral("sub"));
        QVERIFY(QFile::link(input.sourcePath, path(QStringLiteral("link.lng"))));
#ifdef Q_OS_UNIX
        // A hard link shares the source's file, so no path comparison can tell the two names
        // apart.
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

    // If SOURCE.LNG is not found, the file system tells letter case apart, the other spelling
    // names another file, and the test is skipped. Otherwise it names the source and must be
    // refused.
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

    // Existing files compare by the file they reach, so a symbolic link and a path with `..` both
    // match. Missing files compare by their cleaned path. A missing and an existing file never
    // match.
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
        // The second path is joined by hand so that the `./` and `..` parts reach namesSameFile as
        // written.
        QCOMPARE(namesSameFile(path(a), m_dir.path() + u'/' + b), same);
    }

    // Naming the source as the texts file is refused under the texts-file message, and the source
    // keeps its bytes.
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
        // Only the source and the former destination remain, so no half-written file is left
        // beside the destination.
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
        // Two thousand lines of multi-byte text come to far more than the 20000-byte limit, so the
        // write is cut off midway.
        for (int line = 0; line < 2000; ++line)
            source += "Key" + QByteArray::number(line) + "=Текст ελληνικά 日本語 😀 number " + QByteArray::number(line) + "\r\n";
        ExtractionInput input = inputFor(source);
        writeBytes(input.destinationPath, "former destination");
        MemoryClipboard memory;
        ExtractionResult result;
        {
            // The inner block ends the limit's lifetime before the checks below read any file.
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
        // With no texts, the texts file is never written, so a path in a missing folder gives
        // MsgNoItem rather than an error.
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

    // A device, a pipe or a socket, or a link to one, in the place of a file
    // that the extraction replaces is refused before anything is written: as
    // the superuser, a device would otherwise be replaced by a regular file.
    void refusesToReplaceAFileThatIsNotRegular_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("messageKey");
#ifdef Q_OS_UNIX
        const QList<std::pair<const char*, const char*>> roles{
            {"destination", "MsgErrorDestFile"}, {"texts file", "MsgErrorTempFile"}, {"backup", "MsgErrorBackup"}};
        for (const auto& [role, key] : roles) {
            for (const QString& kind : specialFileKinds())
                QTest::addRow("%s: %s", role, qPrintable(kind)) << role << kind << key;
        }
#endif
    }

    void refusesToReplaceAFileThatIsNotRegular()
    {
#ifndef Q_OS_UNIX
        QSKIP("devices and pipes are made here only on Unix");
#else
        QFETCH(QString, role);
        QFETCH(QString, kind);
        QFETCH(QString, messageKey);
        ExtractionInput input = inputFor("a=b\r\n");
        // For the texts-file and backup roles, a former destination is written so that the test
        // can show it survives the refusal.
        if (role != QLatin1String("destination"))
            writeBytes(input.destinationPath, "former destination");
        const QString special = role == QLatin1String("destination") ? input.destinationPath
                                : role == QLatin1String("texts file") ? input.tempFilePath
                                                                      : backupPathOf(input.destinationPath);
        // makeSpecialFile returns a reason when it cannot make this kind here, for example without
        // the rights a device needs, and the row is then skipped.
        if (const QString why = makeSpecialFile(special, kind); !why.isEmpty())
            QSKIP(qPrintable(why));
        MemoryClipboard memory;
        memory.content = QStringLiteral("former clipboard");

        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, messageKey);
        QVERIFY(result.isError);
        QCOMPARE(result.failure.reason, FailureReason::NotRegular);
        QCOMPARE(result.failure.path, special);
        // The special file must still be what it was, not replaced by a regular file.
        QVERIFY(isStillSpecial(special));
        // Each check below skips the path that plays the role itself, since that path is the
        // special file.
        if (role != QLatin1String("destination"))
            QCOMPARE(readBytes(input.destinationPath), QByteArray("former destination"));
        if (role != QLatin1String("texts file"))
            QVERIFY(!QFile::exists(input.tempFilePath));
        if (role != QLatin1String("backup"))
            QVERIFY(!QFile::exists(backupPathOf(input.destinationPath)));
        QCOMPARE(memory.content, QStringLiteral("former clipboard"));
#endif
    }

    // The former destination is kept beside it as NAME.bak, one generation,
    // whenever it is replaced, with texts or without, unless the caller says
    // it is kept already.
    void keepsTheFormerDestinationAsItsBackup_data()
    {
        // Rows give the source, the former destination and former backup (empty means none), and
        // keepBackup; the last column is the backup expected afterwards. In "one generation", the
        // former backup First gives way to the former destination Second, so only one older copy
        // is kept. With keepBackup false, an existing backup is left as it is, and none is made
        // when there is none.
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("former");
        QTest::addColumn<QByteArray>("formerBackup");
        QTest::addColumn<bool>("keepBackup");
        QTest::addColumn<QByteArray>("backup"); // the backup afterwards; empty: none
        const QByteArray texts("a=b\r\n");
        const QByteArray noText("[S]\r\n");
        QTest::newRow("no former destination") << texts << QByteArray() << QByteArray() << true << QByteArray();
        QTest::newRow("former destination") << texts << QByteArray("a=Hand-made\r\n") << QByteArray() << true
                                            << QByteArray("a=Hand-made\r\n");
        QTest::newRow("one generation") << texts << QByteArray("a=Second\r\n") << QByteArray("a=First\r\n") << true
                                        << QByteArray("a=Second\r\n");
        QTest::newRow("without texts") << noText << QByteArray("a=Hand-made\r\n") << QByteArray() << true
                                       << QByteArray("a=Hand-made\r\n");
        QTest::newRow("kept already") << texts << QByteArray("a=#0#\r\n") << QByteArray("a=First\r\n") << false
                                      << QByteArray("a=First\r\n");
        QTest::newRow("kept already, no backup yet") << texts << QByteArray("a=#0#\r\n") << QByteArray() << false
                                                     << QByteArray();
    }

    void keepsTheFormerDestinationAsItsBackup()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, former);
        QFETCH(QByteArray, formerBackup);
        QFETCH(bool, keepBackup);
        QFETCH(QByteArray, backup);
        ExtractionInput input = inputFor(source);
        input.keepBackup = keepBackup;
        const QString backupPath = path(QStringLiteral("dest.lng.bak"));
        // The backup sits beside the destination as its name with `.bak` appended.
        QCOMPARE(backupPathOf(input.destinationPath), backupPath);
        if (!former.isEmpty())
            writeBytes(input.destinationPath, former);
        if (!formerBackup.isEmpty())
            writeBytes(backupPath, formerBackup);
        MemoryClipboard memory;

        const ExtractionResult result = ExtractTexts(input, memory);
        // Both outcomes are success: marked texts, or MsgNoItem for the source without texts.
        QVERIFY(result.messageKey.isEmpty() || result.messageKey == QLatin1String("MsgNoItem"));
        QCOMPARE(readBytes(backupPath), backup);
        // The backup path is reported only when a backup was actually made from a former
        // destination.
        QCOMPARE(result.backupPath, keepBackup && !former.isEmpty() ? backupPath : QString());
        QVERIFY(readBytes(input.destinationPath) != former);
        // Replacing the destination again leaves the backup as it is.
        writeBytes(input.sourcePath, source + "c=d\r\n");
        input.keepBackup = false;
        QVERIFY(!ExtractTexts(input, memory).isError);
        QCOMPARE(readBytes(backupPath), backup);
    }

    // The destination takes CR LF, or the break that ends the source's first
    // line after every line; the text list keeps CR LF. The merge keeps the
    // destination's breaks.
    void writesTheChosenLineBreaks_data()
    {
        // Rows give the source, encoding and whether breaks follow the source, then the expected
        // destination and the destination after the merge. In the mixed row, the first line ends
        // in LF, so every line, including the one ending in a lone CR, is written with LF. A
        // single line with no break has none to copy and gets CR LF. An ASCII destination has no
        // mark. The UTF-16 rows give explicit byte lengths because their bytes include zeros.
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("asSource");
        QTest::addColumn<QByteArray>("destination");
        QTest::addColumn<QByteArray>("merged");
        const QByteArray mixed("a=x\nb=y\r\nc=z\r");
        QTest::newRow("LF, CR LF chosen") << QByteArray("[S]\na=x\n\nb=y\n") << kUtf8 << false
                                          << kUtf8Mark + "[S]\r\na=#0#\r\n\r\nb=#1#\r\n"
                                          << kUtf8Mark + "[S]\r\na=X\r\n\r\nb=Y\r\n";
        QTest::newRow("LF as the source") << QByteArray("[S]\na=x\n\nb=y\n") << kUtf8 << true
                                          << kUtf8Mark + "[S]\na=#0#\n\nb=#1#\n" << kUtf8Mark + "[S]\na=X\n\nb=Y\n";
        QTest::newRow("CR as the source, no final break") << QByteArray("a=x\rb=y") << kUtf8 << true
                                                          << kUtf8Mark + "a=#0#\rb=#1#\r" << kUtf8Mark + "a=X\rb=Y\r";
        QTest::newRow("CR LF as the source") << QByteArray("a=x\r\nb=y\r\n") << kUtf8 << true
                                             << kUtf8Mark + "a=#0#\r\nb=#1#\r\n" << kUtf8Mark + "a=X\r\nb=Y\r\n";
        QTest::newRow("mixed: the first line's break throughout") << mixed << kUtf8 << true
                                                                  << kUtf8Mark + "a=#0#\nb=#1#\nc=#2#\n"
                                                                  << kUtf8Mark + "a=X\nb=Y\nc=Z\n";
        QTest::newRow("one line without a break") << QByteArray("a=x") << kUtf8 << true << kUtf8Mark + "a=#0#\r\n"
                                                  << kUtf8Mark + "a=X\r\n";
        QTest::newRow("ASCII, LF as the source") << QByteArray("a=x\nb=y\n") << int(LineEncoding::Ascii) << true
                                                 << QByteArray("a=#0#\nb=#1#\n") << QByteArray("a=X\nb=Y\n");
        QTest::newRow("UTF-16, LF as the source")
            << QByteArray("\xFF\xFE" "a\0=\0x\0\n\0", 10) << int(LineEncoding::Unicode) << true
            << QByteArray("\xFF\xFE" "a\0=\0#\0" "0\0#\0\n\0", 14) << QByteArray("\xFF\xFE" "a\0=\0X\0\n\0", 10);
    }

    void writesTheChosenLineBreaks()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, encoding);
        QFETCH(bool, asSource);
        QFETCH(QByteArray, destination);
        QFETCH(QByteArray, merged);
        ExtractionInput input = inputFor(source, encoding);
        input.lineBreaks = asSource ? DestinationLineBreaks::AsSource : DestinationLineBreaks::CrLf;
        MemoryClipboard memory;
        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, QString());
        QCOMPARE(readBytes(input.destinationPath), destination);
        // The clipboard keeps CR LF whatever the destination's breaks, and it never holds an empty
        // line.
        QVERIFY(memory.content.endsWith(QStringLiteral("\r\n")));
        QVERIFY(!memory.content.contains(QStringLiteral("\n\n")));

        // Upper-casing the clipboard makes the merged texts differ from the source. The merge must
        // put them in place of the markers and keep the destination's own breaks.
        const MergeResult merge = MergeTranslation({input.destinationPath, encoding, memory.content.toUpper()});
        QVERIFY(merge.ok);
        QCOMPARE(readBytes(input.destinationPath), merged);
    }

    // The earlier translation may be the destination itself: it is read
    // before the destination is replaced, and kept as the backup. Without a
    // backup it would be lost, and the backup may not be replaced by it.
    void takesTheEarlierTranslationFromTheDestinationItKeeps_data()
    {
        // Rows name the earlier translation's file, whether the destination is kept as its backup,
        // and the message expected. Reading from the destination only works when it is kept as the
        // backup. Reading from the backup only works when no new backup will replace it. The other
        // two cases give MsgReuseSameFile.
        QTest::addColumn<QString>("earlierTranslation");
        QTest::addColumn<bool>("keepBackup");
        QTest::addColumn<QString>("messageKey");
        QTest::newRow("the destination, kept") << "dest.lng" << true << "";
        QTest::newRow("the destination, not kept") << "dest.lng" << false << "MsgReuseSameFile";
        QTest::newRow("the backup, kept again") << "dest.lng.bak" << true << "MsgReuseSameFile";
        QTest::newRow("the backup, only read") << "dest.lng.bak" << false << "";
    }

    void takesTheEarlierTranslationFromTheDestinationItKeeps()
    {
        QFETCH(QString, earlierTranslation);
        QFETCH(bool, keepBackup);
        QFETCH(QString, messageKey);
        ExtractionInput input = inputFor("a=Open\r\nb=Close\r\nc=New\r\n");
        writeBytes(path(QStringLiteral("old-source.lng")), "a=Open\r\nb=Close\r\n");
        const QByteArray translation("a=Öffnen\r\nb=Schließen\r\n");
        writeBytes(path(earlierTranslation), translation);
        // The earlier pair's source holds the texts a and b, so both are reused. Only c, the new
        // text, becomes a marker, and it is numbered #0#.
        input.earlier = EarlierFiles{path(QStringLiteral("old-source.lng")), path(earlierTranslation), kUtf8};
        input.keepBackup = keepBackup;
        MemoryClipboard memory;

        const ExtractionResult result = ExtractTexts(input, memory);
        QCOMPARE(result.messageKey, messageKey);
        if (!messageKey.isEmpty()) {
            // A refusal must leave the earlier translation's file byte for byte as it was.
            QCOMPARE(readBytes(path(earlierTranslation)), translation);
            return;
        }
        QCOMPARE(result.reuse.reused, 2);
        QCOMPARE(readBytes(input.destinationPath), kUtf8Mark + "a=Öffnen\r\nb=Schließen\r\nc=#0#\r\n");
        if (keepBackup)
            QCOMPARE(readBytes(backupPathOf(input.destinationPath)), translation);
        else
            QCOMPARE(readBytes(path(earlierTranslation)), translation);
    }

    // A kill at any moment of an extraction that replaces an earlier pair
    // leaves a texts file only beside the destination it belongs to: the
    // merge of the texts file then gives its source again (the former or the
    // new one), or finds no texts file and refuses.
    void aKillLeavesNoTextsBesideAnotherDestination_data()
    {
        // Rows name the point at which the child is killed and what the later merge should give:
        // the former source, the new one, or a refusal because no texts file is found.
        QTest::addColumn<ExtractionPoint>("point");
        QTest::addColumn<QString>("merges"); // "former", "new" or "nothing" (refused)
        QTest::newRow("texts partly written") << ExtractionPoint::TextsPartlyWritten << "former";
        QTest::newRow("both files written") << ExtractionPoint::FilesWritten << "former";
        QTest::newRow("backup kept") << ExtractionPoint::BackupKept << "former";
        QTest::newRow("former texts removed") << ExtractionPoint::FormerTextsRemoved << "nothing";
        QTest::newRow("between the two replacements") << ExtractionPoint::DestinationReplaced << "nothing";
        QTest::newRow("both replaced") << ExtractionPoint::TextsReplaced << "new";
    }

    void aKillLeavesNoTextsBesideAnotherDestination()
    {
#ifndef Q_OS_UNIX
        QSKIP("a kill is made here only on Unix");
#else
        QFETCH(ExtractionPoint, point);
        QFETCH(QString, merges);
        // Large enough for the files to take many writes each.
        const QByteArray formerSource = numberedSource(30000, "former");
        const QByteArray newSource = numberedSource(40000, "new");
        ExtractionInput input = inputFor(formerSource);
        // A first, complete extraction gives the former destination and texts file that the killed
        // run then replaces.
        QCOMPARE(ExtractTextsToFile(input).textCount, 30000);
        writeBytes(input.sourcePath, newSource);
        const QByteArray formerDestination = readBytes(input.destinationPath);

        // runInChild runs the lambda in a separate process. The hook raises SIGKILL there as soon
        // as the chosen point is reached, so the parent sees whatever files that moment left.
        const ChildEnd end = runInChild([&input, point] {
            setExtractionPointHook([point](ExtractionPoint reached) {
                if (reached == point)
                    ::raise(SIGKILL);
            });
            ExtractTextsToFile(input);
            return 0;
        });
        // The child must end by SIGKILL; a normal exit means the run never reached the chosen
        // point.
        QVERIFY2(end.signalled && end.status == SIGKILL, "the extraction did not reach its point");

        if (merges == QLatin1String("nothing")) {
            QVERIFY(!QFile::exists(input.tempFilePath));
            const QByteArray destination = readBytes(input.destinationPath);
            // The merge must fail with NotFound for the texts path and leave the destination it
            // found unchanged.
            const MergeResult merge = MergeTranslationFile(input.destinationPath, kUtf8, input.tempFilePath);
            QVERIFY(!merge.ok);
            QCOMPARE(merge.failure.reason, FailureReason::NotFound);
            QCOMPARE(merge.failure.path, input.tempFilePath);
            QVERIFY(readBytes(input.destinationPath) == destination);
            return;
        }
        // The texts themselves, merged as their own translation, give the source again.
        const MergeResult merge = MergeTranslationFile(input.destinationPath, kUtf8, input.tempFilePath);
        QVERIFY(merge.ok);
        QCOMPARE(merge.markersLeft, 0);
        // The source lines end in CR LF, as the destination does by default, so the merged
        // destination equals the mark plus the whole source.
        QVERIFY(readBytes(input.destinationPath) == kUtf8Mark + (merges == QLatin1String("new") ? newSource : formerSource));
        // At the two earliest points no backup exists yet, so reading it gives no bytes. From
        // BackupKept on, the backup holds the former destination.
        if (point == ExtractionPoint::TextsPartlyWritten || point == ExtractionPoint::FilesWritten)
            QVERIFY(readBytes(backupPathOf(input.destinationPath)).isEmpty());
        else
            QVERIFY(readBytes(backupPathOf(input.destinationPath)) == formerDestination);
#endif
    }

    // Running out of memory on a file too large for it (a sparse file of
    // zero bytes, one endless line) ends the extraction, the merge and the
    // reading for the compare window with a failure that says so, and leaves
    // the files as they were.
    void aFileTooLargeForTheMemoryFailsAndChangesNothing()
    {
#ifndef Q_OS_LINUX
        QSKIP("the address space is limited and measured here only on Linux");
#else
        const QString sparse = path(QStringLiteral("sparse.lng"));
        QFile file(sparse);
        // The file is sized to 2 GiB without writing data, so it holds only zero bytes and has no
        // line break.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
        file.close();
        ExtractionInput input = inputFor("a=b\r\n");
        // A small successful extraction gives a destination and texts file whose bytes must
        // survive the failures below.
        QVERIFY(!ExtractTextsToFile(input).isError);
        const QByteArray destination = readBytes(input.destinationPath);
        const QByteArray texts = readBytes(input.tempFilePath);
        input.sourcePath = sparse;
        // Room for what the test uses now and a good part of the file, not for all of it.
        const qint64 limit = addressSpaceInUse() + (qint64(768) << 20);

        // Each failing step returns its own nonzero code, so the child's exit status tells which
        // check failed.
        const ChildEnd end = runInChild([&] {
            limitAddressSpace(limit);
            const ExtractionResult extraction = ExtractTextsToFile(input);
            if (!extraction.isError || extraction.failure.reason != FailureReason::TooLarge
                || extraction.failure.path != sparse)
                return 1;
            MemoryClipboard memory;
            if (ExtractTexts(input, memory).failure.reason != FailureReason::TooLarge)
                return 2;
            const MergeResult merge = MergeTranslationFile(input.destinationPath, kUtf8, sparse);
            if (merge.ok || merge.failure.reason != FailureReason::TooLarge)
                return 3;
            // Merging into the oversized file must fail as well, and naming that file as the
            // failure's path.
            const MergeResult mergeInto = MergeTranslation({sparse, kUtf8, QStringLiteral("x\r\n")});
            if (mergeInto.ok || mergeInto.failure.reason != FailureReason::TooLarge || mergeInto.failure.path != sparse)
                return 4;
            EditorFileText content;
            FileFailure failure;
            if (readEditorFile(sparse, content, failure) || failure.reason != FailureReason::TooLarge)
                return 5;
            return 0;
        });
        QCOMPARE(end.signalled, false);
        QCOMPARE(end.status, 0);
        QCOMPARE(readBytes(input.destinationPath), destination);
        QCOMPARE(readBytes(input.tempFilePath), texts);
        // The failed merge into the sparse file must not truncate it or otherwise change its size.
        QCOMPARE(QFileInfo(sparse).size(), qint64(2) << 30);
#endif
    }

    // A second run starts numbering again at #0# and replaces the clipboard with only the new
    // texts.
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

    // A former destination is replaced by the plain copy even when no text is found.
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

        // The same lines, decoded as UTF-8 and written as UTF-16, are extracted separately. That
        // result is the reference for the byte-level run.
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
        // MsgNoItem leaves a byte copy, so the original bytes are compared rather than decoded
        // lines.
        if (expected.messageKey == QLatin1String("MsgNoItem")) {
            QCOMPARE(readBytes(input.destinationPath), bytes);
            return;
        }
        const QByteArray destination = readBytes(input.destinationPath);
        const QByteArray texts = readBytes(input.tempFilePath);
        // asUtf8File turns the reference's lines into the bytes a UTF-8 destination should hold,
        // so the two runs can be compared byte for byte.
        QCOMPARE(destination, asUtf8File(readLines(decoded.destinationPath, LineEncoding::Unicode)));
        QCOMPARE(texts, asUtf8File(readLines(decoded.tempFilePath, LineEncoding::Unicode)));

        // The scripted form takes the same way and writes the same files.
        QCOMPARE(ExtractTextsToFile(input).textCount, result.textCount);
        QCOMPARE(readBytes(input.destinationPath), destination);
        QCOMPARE(readBytes(input.tempFilePath), texts);
    }

    void scriptedFormWritesTheTextsAsUtf8()
    {
        // The source and destination are UTF-16 with a mark, while the texts file is still written
        // in UTF-8.
        ExtractionInput input = inputFor(QByteArray::fromHex("fffe61003d00e9000a00"), int(LineEncoding::Unicode));
        input.tempFilePath = path(QStringLiteral("texts.txt"));
        const ExtractionResult result = ExtractTextsToFile(input);
        QCOMPARE(result.messageKey, QString());
        QCOMPARE(result.textCount, 1);
        // With its mark, so that a text that starts with U+FEFF keeps it when read back.
        QCOMPARE(readBytes(input.tempFilePath), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n"));
        // The destination stays UTF-16 and ends its line with CR LF.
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
        // With InvalidLines::Refuse, the encoding check is reported in result.invalidLines whether
        // or not the source is refused.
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
        // Running again without the check must give the same count and the same bytes in both
        // files.
        QCOMPARE(ExtractTextsToFile(input).textCount, result.textCount);
        QVERIFY(readBytes(input.destinationPath) == destination);
        QVERIFY(readBytes(input.tempFilePath) == texts);
    }
};

QTEST_GUILESS_MAIN(TestExtraction)
#include "tst_extraction.moc"
