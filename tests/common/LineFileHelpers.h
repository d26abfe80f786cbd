#pragma once

#include "core/text/LineEncoding.h"
#include "core/text/LineFile.h"
#include "core/text/LineWriter.h"
#include "gui/lang/FailureTexts.h"

#include <QFile>
#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(LineEncoding)

// Small file helpers for the extraction and merge tests.

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a file as the line reader gives them; a failure gives the
// error text as the only entry, so that a comparison shows it.
inline QStringList readLines(const QString& path, LineEncoding encoding, qsizetype pieceSize = 1 << 20)
{
    LineReader reader(pieceSize);
    if (!reader.open(path, encoding))
        return {QStringLiteral("<failed> ") + fileFailureText(reader.failure(), QString())};
    QStringList lines;
    QStringView line;
    while (reader.readLine(line))
        lines << line.toString();
    if (reader.hasError())
        return {QStringLiteral("<failed> ") + fileFailureText(reader.failure(), QString())};
    return lines;
}

inline bool writeLines(const QString& path, LineEncoding encoding, const QStringList& lines)
{
    LineWriter writer;
    writer.open(path, encoding);
    for (const QString& line : lines)
        writer.writeLine(line);
    return writer.commit();
}

// The bytes of a UTF-8 file of these lines as LineWriter writes it: the
// mark, then every line with its break (CR LF unless another is given).
inline QByteArray asUtf8File(const QStringList& lines, const QByteArray& lineBreak = "\r\n")
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + lineBreak;
    return bytes;
}

// Language files in UTF-8 that are hard to read as bytes: marks, every kind
// of line break, lines without a separator, markers, and bytes that are not
// UTF-8 (in keys, in texts, beside markers, cut before a break or by the end
// of the file).
inline QList<std::pair<const char*, QByteArray>> trickyUtf8Files()
{
    return {
        {"mark, CR LF, comment and section", QByteArray("\xEF\xBB\xBF[S]\r\n; c=d\r\nk=v\r\nn=12\r\n")},
        {"no mark, LF", QByteArray("[S]\nk=v\nx=#0#\n")},
        {"lone CR, last line without a break", QByteArray("k=v\rj=w")},
        {"empty lines, CR before CR LF, LF CR", QByteArray("\r\n\r\nk=v\r\r\n\n\rj=w\r\n")},
        {"no separator, no final break", QByteArray("[Section]\r\nplain line")},
        {"second mark is text", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFk=v\r\n")},
        {"marks at the start of texts", QByteArray("k=\xEF\xBB\xBFv\r\nn=\xEF\xBB\xBF" "12\r\n")},
        {"a mark alone", QByteArray("\xEF\xBB\xBF")},
        {"empty file", QByteArray()},
        {"Windows-1252 byte in a text", QByteArray("k=caf\xE9 au lait\r\nj=w\r\n")},
        {"stray byte in a key", QByteArray("k\xFF=v\r\n")},
        {"sequence cut by a break", QByteArray("k=ab\xE6\x97\r\nj=w\r\n")},
        {"sequence cut by the end of the file", QByteArray("k=v\r\nj=ab\xE6\x97")},
        {"overlong CR", QByteArray("k=a\xC0\x8D" "b\r\n")},
        {"encoded surrogate", QByteArray("k=\xED\xA0\x80x\r\n")},
        {"beyond U+10FFFF", QByteArray("k=\xF4\x90\x80\x80\r\n")},
        {"valid letters of two, three and four bytes", QByteArray("Gr\xC3\xBC\xC3\x9F" "e=\xE6\x97\xA5 \xF0\x9F\x98\x80\r\n")},
        {"NUL inside a line", QByteArray("k=a\0b\r\nj=\0\r\n", 12)},
        {"long lines, letters beside the breaks", QByteArray("key_0123456789=text of ASCII only\r\nk=\xC3\xA9 in a line longer than sixteen bytes\r\n" "ab\n\xC3\xA9=x\r\nabcdefghijklmnopqrstuvwxyz=\xFF\r\n")},
        {"markers and hashes", QByteArray("a=#0#\r\nb=#1# #1#\r\nc=#01#\r\n# comment #x#\r\nd=#2#\r\n")},
        {"stray bytes beside markers", QByteArray("a=#0#\xFF\r\nb=\xFF#1#\r\n\xE6#2#\r\n")},
        {"numbers and blank texts", QByteArray("n=12\r\nh=$FF\r\nf=1,5\r\nw=Add\r\nb= \r\ne=\r\n")},
    };
}

// The line break that ends the first line of a text's bytes; CR LF when it has none.
inline QByteArray firstLineBreak(const QByteArray& bytes)
{
    const qsizetype at = bytes.indexOf('\r') >= 0 && (bytes.indexOf('\n') < 0 || bytes.indexOf('\r') < bytes.indexOf('\n'))
        ? bytes.indexOf('\r')
        : bytes.indexOf('\n');
    if (at < 0)
        return "\r\n";
    if (bytes.at(at) == '\r')
        return bytes.mid(at, 2) == "\r\n" ? QByteArray("\r\n") : QByteArray("\r");
    return "\n";
}

// The same as test rows, in the column "bytes".
inline void addTrickyUtf8Rows()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const auto& [name, bytes] : trickyUtf8Files())
        QTest::newRow(name) << bytes;
}

// The text as an ASCII file holds it: "?" for every character outside 7 bits.
inline QString asAscii(const QString& text)
{
    QString ascii;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ascii += text.at(i).unicode() < 0x80 ? text.at(i) : QChar(u'?');
    }
    return ascii;
}

// The encoding's name for a test row.
inline const char* encodingName(LineEncoding encoding)
{
    static const QStringList names = encodingItemTexts();
    static QList<QByteArray> latin1;
    if (latin1.isEmpty()) {
        for (const QString& name : names)
            latin1 << name.toLatin1();
    }
    return latin1.at(int(encoding)).constData();
}

inline const QList<LineEncoding> kAllEncodings = {LineEncoding::Ascii, LineEncoding::BigEndianUnicode,
                                                  LineEncoding::Unicode, LineEncoding::Utf7, LineEncoding::Utf8};

// One test row per encoding, in the column "encoding".
inline void addEncodingRows()
{
    QTest::addColumn<LineEncoding>("encoding");
    for (const LineEncoding encoding : kAllEncodings)
        QTest::newRow(encodingName(encoding)) << encoding;
}
