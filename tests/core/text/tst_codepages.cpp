/*
 * Tests the code-page list and the helpers that read and write line files in a chosen
 * LineEncoding. The first five encoding indices are fixed, followed by one index per code page;
 * kSamples matches codePageNames() in count, and its first and last entries sit at the first and
 * last code-page index. Hand-written byte sequences and, when iconv is on the PATH, files iconv
 * converts check that readLines decodes them and writeLines writes the same bytes back, using
 * small chunk sizes that split multibyte characters. suggestedEncoding is checked against marks,
 * UTF-8 and plain ASCII.
 */
#include "common/LineFileHelpers.h"
#include "core/text/CodePages.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks up an encoding by name and falls back to Ascii when the name is unknown, so a wrong name
// shows up as a wrong index or a failed comparison.
LineEncoding named(const char* name)
{
    return encodingNamed(QString::fromLatin1(name)).value_or(LineEncoding::Ascii);
}

// Text that each code page can hold, in the script it is made for.
struct Sample
{
    // Name in the form both encodingNamed and iconv accept.
    const char* codePage;
    // Text the code page can represent.
    const char16_t* text;
};

// windows-1250 comes first and Big5 last, matching index 5 and the last code-page index.
const Sample kSamples[] = {
    {"windows-1250", u"Žluťoučký kůň úpěl ďábelské ódy, Łódź"},
    {"windows-1251", u"Съешь же ещё этих мягких французских булок"},
    {"windows-1252", u"Grüße, façade, naïve, Ærø € œ"},
    {"windows-1253", u"Ξεσκεπάζω την ψυχοφθόρα βδελυγμία"},
    {"windows-1254", u"Pijamalı hasta yağız şoföre çabucak güvendi"},
    {"windows-1255", u"דג סקרן שט בים מאוכזב"},
    {"windows-1256", u"نص حكيم له سر قاطع"},
    {"windows-1257", u"Įlinkdama fechtuotojo špaga, ķēde"},
    {"windows-1258", u"Đơn, ưu, Ơ, Ư, đ"},
    {"ISO-8859-1", u"Grüße, façade, naïve, Ærø"},
    {"ISO-8859-2", u"Žluťoučký kůň úpěl ďábelské ódy, Łódź"},
    {"ISO-8859-3", u"Ĉiu ĵaŭdo ŝipo ĝis ħ ż"},
    {"ISO-8859-4", u"Įlinkdama fechtuotojo špaga, ķēde"},
    {"ISO-8859-5", u"Съешь же ещё этих мягких французских булок"},
    {"ISO-8859-6", u"نص حكيم له سر قاطع"},
    {"ISO-8859-7", u"Ξεσκεπάζω την ψυχοφθόρα βδελυγμία"},
    {"ISO-8859-8", u"דג סקרן שט בים מאוכזב"},
    {"ISO-8859-9", u"Pijamalı hasta yağız şoföre çabucak güvendi"},
    {"ISO-8859-10", u"Ŋ ŧ ĸ Þórður Ærø"},
    {"ISO-8859-11", u"ภาษาไทย"},
    {"ISO-8859-13", u"Įlinkdama fechtuotojo špaga, ķēde"},
    {"ISO-8859-14", u"Ŵ ŵ Ŷ ŷ ḃ ẁ"},
    {"ISO-8859-15", u"Grüße, € œ Ÿ"},
    {"KOI8-R", u"Съешь же ещё этих мягких французских булок"},
    {"KOI8-U", u"Чуєш їх, доцю, га? Ґанок"},
    {"Shift_JIS", u"日本語のテキスト"},
    {"EUC-KR", u"한국어 텍스트"},
    {"GBK", u"简体中文文本"},
    {"GB18030", u"简体中文文本"},
    {"Big5", u"繁體中文文本"}};

// A small settings file: a header, a line with the sample, and a plain ASCII line, so each file
// mixes both.
QStringList sampleLines(const Sample& sample)
{
    return {QStringLiteral("[Texts]"), QStringLiteral("Title=") + QString::fromUtf16(sample.text),
            QStringLiteral("OK=OK")};
}

} // namespace

class TestCodePages : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void keepsTheFirstFiveIndices()
    {
        // Indices 0 to 4 are the fixed encodings, so the code pages start at 5.
        QCOMPARE(encodingItemTexts().mid(0, 5),
                 QStringList({"ASCII", "BigEndianUnicode", "Unicode", "UTF7", "UTF8"}));
        QCOMPARE(int(named("windows-1250")), 5);
        // Lookup ignores case: big5 finds Big5 at the last index.
        QCOMPARE(int(named("big5")), 5 + int(std::size(kSamples)) - 1);
        QCOMPARE(encodingItemTexts().mid(5), codePageNames());
        QVERIFY(!isCodePage(LineEncoding::Utf8));
        // The index one past the last code page gives no encoding.
        QVERIFY(!encodingAt(5 + int(std::size(kSamples))));
    }

    // Every code page offered has a converter on this system.
    void hasAConverterForEachCodePage()
    {
        QCOMPARE(codePageNames().size(), qsizetype(std::size(kSamples)));
        for (const QString& name : codePageNames()) {
            const LineEncoding encoding = named(name.toLatin1().constData());
            // Both directions must have a converter; the name is printed on failure.
            QVERIFY2(ChunkDecoder(encoding).isValid(), qPrintable(name));
            QVERIFY2(ChunkEncoder(encoding).isValid(), qPrintable(name));
        }
    }

    // Bytes of our own, so that something is checked where iconv is missing.
    void readsKnownBytes_data()
    {
        // Each row pairs hand-written bytes with the text they stand for in that code page.
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("windows-1251") << "windows-1251" << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << u"Привет"_qs;
        QTest::newRow("windows-1252") << "windows-1252" << QByteArray("Gr\xFC\xDF" "e \x80") << u"Grüße €"_qs;
        QTest::newRow("KOI8-R") << "KOI8-R" << QByteArray("\xF0\xD2\xC9\xD7\xC5\xD4") << u"Привет"_qs;
        QTest::newRow("Shift_JIS") << "Shift_JIS" << QByteArray("\x93\xFA\x96\x7B") << u"日本"_qs;
    }

    void readsKnownBytes()
    {
        QFETCH(QString, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString file = m_dir.filePath(codePage + QStringLiteral(".txt"));
        // The bytes sit between Key= and CRLF because writeLines ends each line with CRLF, as the
        // comparison below expects.
        writeBytes(file, "Key=" + bytes + "\r\n");
        const LineEncoding encoding = named(codePage.toLatin1().constData());
        // Pieces of three bytes cut the double-byte characters between pieces.
        QCOMPARE(readLines(file, encoding, 3), QStringList({QStringLiteral("Key=") + text}));
        const QString written = m_dir.filePath(codePage + QStringLiteral("-written.txt"));
        // Writing the decoded text back must give the original bytes exactly.
        QVERIFY(writeLines(written, encoding, {QStringLiteral("Key=") + text}));
        QCOMPARE(readBytes(written), "Key=" + bytes + "\r\n");
    }

    // Files written by iconv read back as the text they came from, and the
    // program writes the same bytes.
    void roundTripsThroughIconv_data()
    {
        QTest::addColumn<int>("sample");
        for (int i = 0; i < int(std::size(kSamples)); ++i)
            QTest::newRow(kSamples[i].codePage) << i;
    }

    void roundTripsThroughIconv()
    {
        QFETCH(int, sample);
        const QString iconv = QStandardPaths::findExecutable(QStringLiteral("iconv"));
        // The iconv check is skipped, not failed, when iconv is absent.
        if (iconv.isEmpty())
            QSKIP("iconv not found on the PATH; the code pages are checked by readsKnownBytes only");
        const Sample& s = kSamples[sample];
        const QStringList lines = sampleLines(s);
        QProcess process;
        process.start(iconv, {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                              QLatin1String(s.codePage)});
        // Lines are joined with CRLF and end with a final CRLF, the form writeLines produces, so
        // iconv's output can be compared with ours byte for byte.
        process.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        process.closeWriteChannel();
        // Waits up to ten seconds; a nonzero exit means iconv could not convert the sample.
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray bytes = process.readAllStandardOutput();

        const QString file = m_dir.filePath(QLatin1String(s.codePage) + QStringLiteral("-iconv.txt"));
        writeBytes(file, bytes);
        const LineEncoding encoding = named(s.codePage);
        // Chunks of five bytes split multibyte characters across chunk edges.
        QCOMPARE(readLines(file, encoding, 5), lines);
        const QString written = m_dir.filePath(QLatin1String(s.codePage) + QStringLiteral("-ours.txt"));
        QVERIFY(writeLines(written, encoding, lines));
        QCOMPARE(readBytes(written), bytes);
    }

    void suggestsAnEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("suggested");
        // Each row gives the bytes, the current encoding and the one expected back.
        const int cp1251 = int(named("windows-1251"));
        const int ascii = int(LineEncoding::Ascii);
        const int utf8 = int(LineEncoding::Utf8);
        // A mark wins over the current choice.
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBFk=v") << cp1251 << utf8;
        // The explicit size keeps the zero byte, which would otherwise end the literal.
        QTest::newRow("UTF-16LE mark") << QByteArray("\xFF\xFEk\0", 4) << ascii << int(LineEncoding::Unicode);
        QTest::newRow("UTF-16BE mark") << QByteArray("\xFE\xFF\0k", 4) << ascii << int(LineEncoding::BigEndianUnicode);
        // Valid non-ASCII UTF-8 without a mark suggests UTF-8.
        QTest::newRow("UTF-8 without mark") << QByteArray("k=Gr\xC3\xBC\xC3\x9F" "e") << cp1251 << utf8;
        // Plain ASCII fits any code page, so the current choice stays.
        QTest::newRow("ASCII keeps a code page") << QByteArray("k=v") << cp1251 << cp1251;
        QTest::newRow("ASCII keeps ASCII") << QByteArray("k=v") << ascii << ascii;
        // Plain ASCII with UTF-16 chosen suggests UTF-8 instead.
        QTest::newRow("ASCII leaves UTF-16") << QByteArray("k=v") << int(LineEncoding::Unicode) << utf8;
        // Bytes that are not valid UTF-8 keep the current code page.
        QTest::newRow("code page bytes keep the choice") << QByteArray("k=\xCF\xF0\xE8") << cp1251 << cp1251;
    }

    void suggestsAnEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, current);
        QFETCH(int, suggested);
        QCOMPARE(int(suggestedEncoding(bytes, LineEncoding(current))), suggested);
    }
};

QTEST_GUILESS_MAIN(TestCodePages)
#include "tst_codepages.moc"
