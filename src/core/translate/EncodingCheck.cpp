#include "core/translate/EncodingCheck.h"

#include "core/files/FileFailure.h"
#include "core/text/TextEncoding.h"

#include <QFile>

namespace {

bool hasHighByte(QByteArrayView bytes)
{
    const auto* end = reinterpret_cast<const uchar*>(bytes.data()) + bytes.size();
    return skipAscii(reinterpret_cast<const uchar*>(bytes.data()), end) != end;
}

bool lineIsValid(QByteArrayView line, LineEncoding encoding)
{
    switch (encoding) {
    case LineEncoding::Ascii:
    case LineEncoding::Utf7:
        return !hasHighByte(line);
    case LineEncoding::Utf8:
        return isUtf8(line);
    case LineEncoding::BigEndianUnicode:
    case LineEncoding::Unicode:
        break;
    }
    return true;
}

// Walks the lines of 8-bit text, where CR and LF are single bytes.
EncodingCheck checkByteLines(QByteArrayView bytes, LineEncoding encoding)
{
    EncodingCheck check;
    if (encoding == LineEncoding::Utf8 && bytes.startsWith(byteOrderMark(LineEncoding::Utf8)))
        bytes = bytes.sliced(3);
    // A sound file, the usual case, is known in one quick pass.
    if (lineIsValid(bytes, encoding))
        return check;
    qint64 lineNumber = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        ++lineNumber;
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (!lineIsValid(bytes.sliced(start, end - start), encoding)) {
            ++check.changedLines;
            if (check.firstLine == 0)
                check.firstLine = lineNumber;
        }
        start = end + 1;
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++start;
    }
    return check;
}

// UTF-16 takes any pair of bytes; only a byte left over at the end is lost,
// on the last line.
EncodingCheck checkUtf16(QByteArrayView bytes, LineEncoding encoding)
{
    EncodingCheck check;
    if (bytes.size() % 2 == 0)
        return check;
    const bool littleEndian = encoding == LineEncoding::Unicode;
    qint64 lineBreaks = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = littleEndian ? char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8)
                                       : char16_t(uchar(bytes[i]) << 8 | uchar(bytes[i + 1]));
        const bool crBeforeLf = unit == u'\r' && i + 3 < bytes.size()
                                && bytes[i + (littleEndian ? 2 : 3)] == '\n' && bytes[i + (littleEndian ? 3 : 2)] == 0;
        if ((unit == u'\n' || unit == u'\r') && !crBeforeLf)
            ++lineBreaks;
    }
    check.changedLines = 1;
    check.firstLine = lineBreaks + 1;
    return check;
}

bool isUtf16(LineEncoding encoding)
{
    return encoding == LineEncoding::Unicode || encoding == LineEncoding::BigEndianUnicode;
}

} // namespace

EncodingCheck checkSourceEncoding(const QString& path, LineEncoding encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        EncodingCheck failed;
        failed.error = readFailureText(path, readFailureReason(path, file.errorString()));
        return failed;
    }
    // Mapped rather than read where the system allows: a large file costs no copy.
    QByteArray copy;
    QByteArrayView bytes;
    if (const uchar* mapped = file.map(0, file.size())) {
        bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), file.size());
    } else {
        copy = file.readAll();
        bytes = copy;
    }
    return isUtf16(encoding) ? checkUtf16(bytes, encoding) : checkByteLines(bytes, encoding);
}
