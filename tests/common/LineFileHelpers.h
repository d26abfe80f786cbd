#pragma once

#include "core/text/LineEncoding.h"
#include "core/text/LineFile.h"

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
        return {QStringLiteral("<failed> ") + reader.errorString()};
    QStringList lines;
    QStringView line;
    while (reader.readLine(line))
        lines << line.toString();
    if (reader.hasError())
        return {QStringLiteral("<failed> ") + reader.errorString()};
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
