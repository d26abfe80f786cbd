// Real language files of other projects: extracting and then merging the
// unchanged texts gives back the source, apart from CR LF line breaks and the
// encoding's mark. The files are read where they lie and never changed.

#include "common/TestFiles.h"
#include "common/LineFileHelpers.h"
#include "common/MemoryClipboard.h"

#include "core/translate/Extraction.h"
#include "core/translate/Merge.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>


namespace {

// The source as the round trip must give it back, worked out with Qt's own
// converters and a regular expression rather than the line reader.
QByteArray expectedBytes(const QByteArray& source, LineEncoding encoding)
{
    // Works on a copy of the source. If it starts with the encoding's own mark, the mark is cut
    // off first so it is not decoded into the first line.
    QByteArray body = source;
    if (body.startsWith(byteOrderMark(encoding)))
        body = body.mid(byteOrderMark(encoding).size());
    // Only Unicode rows decode as UTF-16 LE; every other row decodes as UTF-8.
    const auto qtEncoding = encoding == LineEncoding::Unicode ? QStringConverter::Utf16LE
                                                                : QStringConverter::Utf8; // ASCII files are 7-bit
    // ConvertInitialBom keeps a leading U+FEFF as a character, so a second mark left after the cut
    // stays in the text instead of being dropped.
    QStringDecoder decoder(qtEncoding, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(body);
    // CR LF comes first in the pattern so a pair counts as one break rather than two with an empty
    // line between. For example, "a\r\nb\n" splits into a, b and an empty last item.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.last().isEmpty())
        lines.removeLast(); // a final break starts no further line
    // Every line, the last included, ends with CR LF, so a source without a final break gains one:
    // "a\nb" becomes "a\r\nb\r\n".
    QString normalised;
    for (const QString& line : lines)
        normalised += line + QStringLiteral("\r\n");
    QStringEncoder encoder(qtEncoding);
    // The encoder has no flags, so it writes no mark of its own. The mark is put back in front
    // whether or not the source had one.
    return byteOrderMark(encoding) + QByteArray(encoder.encode(normalised));
}

} // namespace

// Runs each corpus file through ExtractTexts and then MergeTranslation with the clipboard text
// left unchanged, and checks the merged file byte for byte.
class TestCorpusRoundTrip : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves the whole class; every row reuses the same two file names in it.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Each row gives the corpus path, the encoding that extraction reads and merging writes, the
    // separator, and the start prefix handed to the extraction.
    void givesBackTheSource_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<LineEncoding>("encoding");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("prefix");
        const QString eq = QStringLiteral("=");
        const QString semicolon = QStringLiteral(";");
        const QString hash = QStringLiteral("#");
        struct Row
        {
            const char* file;
            LineEncoding encoding;
            QString separator;
            QString prefix;
        };
        // The openttd rows use ':' as the separator. The .properties rows use '#' as the prefix;
        // the .isl and .ini rows use ';'.
        const Row rows[] = {
            {"inno-setup/ChineseSimplified.isl", LineEncoding::Utf8, eq, semicolon},
            {"inno-setup/Default.isl", LineEncoding::Utf8, eq, semicolon},
            {"inno-setup/EnglishBritish.isl", LineEncoding::Ascii, eq, semicolon},
            {"inno-setup/Georgian.isl", LineEncoding::Utf8, eq, semicolon},
            {"inno-setup/German.isl", LineEncoding::Utf8, eq, semicolon},
            {"inno-setup/Hindi.islu", LineEncoding::Utf8, eq, semicolon},
            {"inno-setup/Japanese.isl", LineEncoding::Utf8, eq, semicolon},
            {"inno-setup/Russian.isl", LineEncoding::Utf8, eq, semicolon},
            {"inno-setup/ScottishGaelic.isl", LineEncoding::Utf8, eq, semicolon},
            {"jabref/JabRef_de.properties", LineEncoding::Utf8, eq, hash},
            {"jabref/JabRef_en.properties", LineEncoding::Utf8, eq, hash},
            {"jabref/JabRef_ru.properties", LineEncoding::Utf8, eq, hash},
            {"jabref/JabRef_zh_CN.properties", LineEncoding::Utf8, eq, hash},
            {"jmeter/messages.properties", LineEncoding::Ascii, eq, hash},
            {"jmeter/messages_ko.properties", LineEncoding::Utf8, eq, hash},
            {"openttd/english.txt", LineEncoding::Utf8, QStringLiteral(":"), hash},
            {"openttd/japanese.txt", LineEncoding::Utf8, QStringLiteral(":"), hash},
            {"openttd/russian.txt", LineEncoding::Utf8, QStringLiteral(":"), hash},
            {"portable-virtualbox/catalan.ini", LineEncoding::Unicode, eq, semicolon},
            {"portable-virtualbox/english.ini", LineEncoding::Ascii, eq, semicolon},
            {"portable-virtualbox/german.ini", LineEncoding::Unicode, eq, semicolon},
            {"portable-virtualbox/korean.ini", LineEncoding::Unicode, eq, semicolon},
            {"ventoy/languages.ini", LineEncoding::Unicode, eq, semicolon},
        };
        // The relative name tags the row; the data column holds the result of corpusFile for that
        // name.
        for (const Row& row : rows)
            QTest::newRow(row.file) << corpusFile(QLatin1String(row.file))
                                    << row.encoding << row.separator << row.prefix;
    }

    void givesBackTheSource()
    {
        QFETCH(QString, file);
        QFETCH(LineEncoding, encoding);
        QFETCH(QString, separator);
        QFETCH(QString, prefix);
        SKIP_WITHOUT_CORPUS();

        ExtractionInput input;
        input.sourcePath = file;
        input.destinationPath = m_dir.filePath(QStringLiteral("dest"));
        input.tempFilePath = m_dir.filePath(QStringLiteral("the_zov_tmp.txt"));
        input.encodingIndex = int(encoding);
        input.separator = separator;
        input.startPrefix = prefix;
        MemoryClipboard clipboard;
        // An empty messageKey means the extraction succeeded. Requiring more than 50 texts catches
        // a run that extracts almost nothing.
        const ExtractionResult extraction = ExtractTexts(input, clipboard);
        QCOMPARE(extraction.messageKey, QString());
        QVERIFY(extraction.textCount > 50);
        // The clipboard must hold exactly the temp file's lines, each followed by CR LF, the last
        // one included.
        QCOMPARE(readLines(input.tempFilePath, encoding).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                 clipboard.content);

        // Merges the unchanged clipboard text into the destination file the extraction wrote, in
        // the same encoding.
        const MergeResult merge = MergeTranslation({input.destinationPath, int(encoding), clipboard.content});
        QVERIFY2(merge.ok, qPrintable(fileFailureText(merge.failure, QString())));
        // There must be as many markers as texts extracted; every marker must be replaced and none
        // left over.
        QCOMPARE(merge.markersReplaced, extraction.textCount);
        QCOMPARE(merge.markerCount, extraction.textCount);
        QCOMPARE(merge.markersLeft, 0);
        // The compare is against expectedBytes rather than the raw source, so CR or LF breaks, a
        // missing final break or a missing mark in the source still pass.
        QVERIFY(readBytes(input.destinationPath) == expectedBytes(readBytes(file), encoding));
    }
};

QTEST_GUILESS_MAIN(TestCorpusRoundTrip)
#include "tst_corpusroundtrip.moc"
