#include "core/translate/EncodingCheck.h"

#include "core/text/LineFile.h"
#include "core/text/TextEncoding.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <new>

namespace {

bool hasHighByte(QByteArrayView bytes)
{
    const auto* end = reinterpret_cast<const uchar*>(bytes.data()) + bytes.size();
    return skipAscii(reinterpret_cast<const uchar*>(bytes.data()), end) != end;
}

// Whether every byte of the file is valid, the usual case, known in one
// quick pass without looking for lines. False also when the file cannot be
// read; the line pass then tells why.
bool holdsOnlyValidBytes(const QString& path, LineEncoding encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const qsizetype pieceSize = 1 << 18;
    const ChunkDecoder utf8(LineEncoding::Utf8);
    QByteArray piece(pieceSize + 4, Qt::Uninitialized);
    qsizetype carried = 0; // a UTF-8 sequence cut by the end of the previous piece
    for (;;) {
        const qint64 count = file.read(piece.data() + carried, pieceSize);
        if (count < 0)
            return false;
        const QByteArrayView bytes(piece.constData(), carried + count);
        const qsizetype complete = count > 0 && encoding == LineEncoding::Utf8 ? utf8.completeLength(bytes)
                                                                              : bytes.size();
        const QByteArrayView whole = bytes.first(complete);
        const bool valid = encoding == LineEncoding::Utf8 ? isUtf8(whole) : !hasHighByte(whole);
        if (!valid || count == 0)
            return valid;
        carried = bytes.size() - complete;
        std::memmove(piece.data(), bytes.data() + complete, std::size_t(carried));
    }
}

// Reads the file line by line as bytes, where CR and LF are single bytes.
EncodingCheck checkByteLines(const QString& path, LineEncoding encoding)
{
    EncodingCheck check;
    if (holdsOnlyValidBytes(path, encoding))
        return check;
    ByteLineReader reader;
    if (!reader.open(path, encoding == LineEncoding::Utf8 ? byteOrderMark(encoding) : QByteArray())) {
        check.failure = reader.failure();
        return check;
    }
    qint64 lineNumber = 0;
    QByteArrayView line;
    while (reader.readLine(line)) {
        ++lineNumber;
        // ASCII and UTF-7 take 7-bit bytes only, UTF-8 its sequences besides.
        const bool valid = reader.lineIsAscii() || (encoding == LineEncoding::Utf8 && isUtf8(line));
        if (!valid) {
            ++check.changedLines;
            if (check.firstLine == 0)
                check.firstLine = lineNumber;
        }
    }
    check.failure = reader.failure();
    return check;
}

// UTF-16 takes any pair of bytes; only a byte left over at the end is lost,
// on the last line.
EncodingCheck checkUtf16(const QString& path, LineEncoding encoding)
{
    EncodingCheck check;
    if (QFileInfo(path).size() % 2 == 0)
        return check;
    LineReader reader;
    if (!reader.open(path, encoding)) {
        check.failure = reader.failure();
        return check;
    }
    QStringView line;
    while (reader.readLine(line))
        ++check.firstLine;
    check.changedLines = 1;
    check.failure = reader.failure();
    return check;
}

EncodingCheck checkEncoding(const QString& path, LineEncoding encoding)
{
    switch (encoding) {
    case LineEncoding::Ascii:
    case LineEncoding::Utf7:
    case LineEncoding::Utf8:
        return checkByteLines(path, encoding);
    case LineEncoding::BigEndianUnicode:
    case LineEncoding::Unicode:
        return checkUtf16(path, encoding);
    }
    return {}; // a code page reads every byte as some character
}

} // namespace

EncodingCheck checkSourceEncoding(const QString& path, LineEncoding encoding)
{
    try {
        return checkEncoding(path, encoding);
    } catch (const std::bad_alloc&) {
        EncodingCheck check;
        check.failure = tooLargeFailure(path);
        return check;
    }
}
