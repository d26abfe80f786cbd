/*
 * Maps the code-page part of LineEncoding onto a table of converter names, and guesses an encoding
 * from a file's bytes. An encoding's value minus kFirstCodePage picks its name from kCodePages, so
 * the enum values after Utf8 and this table must stay in step. suggestedEncoding checks the
 * byte-order marks first, then pure ASCII, then whether the bytes are valid UTF-8.
 */
#include "core/text/CodePages.h"

#include "core/text/ByteOrderMarks.h"

#include <QFile>
#include <algorithm>

namespace {

// The first code page's enum value: encoding kFirstCodePage + n names kCodePages[n].
constexpr int kFirstCodePage = int(LineEncoding::Utf8) + 1;

// ISO 8859-12 was never published; ISO 8859-16 has no ICU converter.
const char* const kCodePages[] = {
    "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254", "windows-1255",
    "windows-1256", "windows-1257", "windows-1258", "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-3",
    "ISO-8859-4",   "ISO-8859-5",   "ISO-8859-6",   "ISO-8859-7",   "ISO-8859-8",   "ISO-8859-9",
    "ISO-8859-10",  "ISO-8859-11",  "ISO-8859-13",  "ISO-8859-14",  "ISO-8859-15",  "KOI8-R",
    "KOI8-U",       "Shift_JIS",    "EUC-KR",       "GBK",          "GB18030",      "Big5"};
// Bounds isCodePage, so an encoding past the table's end gets an empty name instead of an index
// beyond the array.
constexpr int kCodePageCount = int(std::size(kCodePages));

bool isAscii(QByteArrayView bytes)
{
    // Bytes from 0x80 up are never ASCII; an empty text counts as ASCII, because all_of holds over
    // no elements.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// Invalid sequences become U+FFFD, so only valid UTF-8 comes back as it was.
bool isValidUtf8(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// Encodings that write every ASCII character as its own byte.
bool keepsAscii(LineEncoding encoding)
{
    return encoding == LineEncoding::Ascii || encoding == LineEncoding::Utf8 || isCodePage(encoding);
}

} // namespace

QStringList codePageNames()
{
    QStringList names;
    for (const char* name : kCodePages)
        names << QLatin1String(name);
    return names;
}

bool isCodePage(LineEncoding encoding)
{
    return int(encoding) >= kFirstCodePage && int(encoding) < kFirstCodePage + kCodePageCount;
}

QByteArray codePageName(LineEncoding encoding)
{
    return isCodePage(encoding) ? QByteArray(kCodePages[int(encoding) - kFirstCodePage]) : QByteArray();
}

LineEncoding suggestedEncoding(QByteArrayView bytes, LineEncoding current)
{
    if (bytes.startsWith(QByteArrayView(kUtf8Bom)))
        return LineEncoding::Utf8;
    if (bytes.startsWith(QByteArrayView(kUtf16LEBom)))
        return LineEncoding::Unicode;
    if (bytes.startsWith(QByteArrayView(kUtf16BEBom)))
        return LineEncoding::BigEndianUnicode;
    // Pure ASCII, empty bytes included, reads the same in every encoding that keepsAscii, so such
    // a choice stands; a UTF-16 choice gives way to UTF-8.
    if (isAscii(bytes))
        return keepsAscii(current) ? current : LineEncoding::Utf8;
    // For example, ISO-8859-1 text with a lone "é" byte between ASCII letters is not valid UTF-8,
    // so the current choice stays.
    return isValidUtf8(bytes) ? LineEncoding::Utf8 : current;
}

LineEncoding suggestedEncodingOfFile(const QString& path, LineEncoding current)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return current;
    // The whole file is read, not just its first bytes.
    return suggestedEncoding(file.readAll(), current);
}
