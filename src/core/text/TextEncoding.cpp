/*
 * Converts between bytes and text for files whose encoding is told by a byte-order mark or guessed
 * from their bytes. decodeByBom tries the three marks in turn, then checks the rest with isUtf8,
 * and otherwise falls back to Windows-1252. encodeWithBom writes the matching mark and body for
 * each of these encodings. isUtf8 walks sequences with sequenceLength and passes ASCII runs with
 * skipAscii. Both Windows-1252 directions use one table for the bytes 0x80 to 0x9F.
 */
#include "core/text/TextEncoding.h"

#include "core/text/ByteOrderMarks.h"
#include "core/text/Sse2.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtAlgorithms>

#include <algorithm>
#include <cstring>

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the rest of the upper half is Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Characters below 0x80, and those from 0xA0 to 0xFF, are their own byte; the rest are looked up
// in the table, and one it does not hold becomes "?".
char windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (kWindows1252High[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
int sequenceLength(uchar lead)
{
    // The masks test the lead bits 110, 1110 and 11110; a continuation byte (10xxxxxx) and any
    // byte from 0xF8 up give 0.
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

} // namespace

const uchar* skipAscii(const uchar* at, const uchar* end)
{
#ifdef ZOVANTA_SSE2
    // The movemask sets one bit for each byte of the block whose high bit is set, so the lowest
    // set bit marks the first such byte: a mask of 0x0020 stops at at + 5.
    for (; end - at >= 16; at += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
        if (high != 0)
            return at + qCountTrailingZeroBits(uint(high));
    }
#else
    // Eight bytes at a time only tell whether a high byte is somewhere in the word; the byte loop
    // below finds which one.
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    for (quint64 word = 0; end - at >= 8; at += 8) {
        std::memcpy(&word, at, 8);
        if (word & kHighBits)
            break;
    }
#endif
    // Finishes the tail shorter than a block, and in the plain path also the word in which a high
    // byte was seen.
    while (at != end && *at < 0x80)
        ++at;
    return at;
}

QString decodeKeepingMarks(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // ConvertInitialBom keeps a U+FEFF at the start as text instead of dropping it; Stateless
    // makes each call start afresh.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool isUtf8(QByteArrayView bytes)
{
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000}; // by sequence length
    const auto* at = reinterpret_cast<const uchar*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at != end) {
        if (*at < 0x80) {
            at = skipAscii(at, end);
            continue;
        }
        const int length = sequenceLength(*at);
        if (length == 0 || end - at < length)
            return false;
        // 0x7F >> length keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t codePoint = *at & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (at[i] & 0x3F);
        }
        // The smallest value per length rejects overlong forms: "C0 80" decodes to 0, below 0x80,
        // and is refused.
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

qsizetype unfinishedUtf8Tail(QByteArrayView bytes)
{
    // A sequence is at most four bytes long, so its lead byte is among the last three.
    for (qsizetype tail = 1; tail <= std::min<qsizetype>(3, bytes.size()); ++tail) {
        // Walks back over continuation bytes until the first byte that is not one. For bytes
        // ending in "E2 82" that byte is E2 at tail 2; it starts three bytes, so 2 must wait. A
        // complete sequence or an ASCII byte gives 0.
        const auto byte = uchar(bytes[bytes.size() - tail]);
        if ((byte & 0xC0) != 0x80)
            return sequenceLength(byte) > tail ? tail : 0;
    }
    return 0;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // One character per byte, so the text is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = uchar(byte);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character that Windows-1252 cannot hold; only its low half
        // reaches windows1252Byte, which turns it into "?".
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one "?" for the pair
        bytes.append(windows1252Byte(text.at(i).unicode()));
    }
    return bytes;
}

BomText decodeByBom(const QByteArray& bytes)
{
    const QByteArrayView all(bytes);
    // The marks are tried before the UTF-8 check, so a marked file is never guessed; only the mark
    // itself is sliced off.
    if (bytes.startsWith(kUtf8Bom))
        return {BomEncoding::Utf8, decodeKeepingMarks(all.sliced(kUtf8Bom.size()), QStringConverter::Utf8)};
    if (bytes.startsWith(kUtf16LEBom))
        return {BomEncoding::Utf16LE, decodeKeepingMarks(all.sliced(2), QStringConverter::Utf16LE)};
    if (bytes.startsWith(kUtf16BEBom))
        return {BomEncoding::Utf16BE, decodeKeepingMarks(all.sliced(2), QStringConverter::Utf16BE)};
    // Pure ASCII passes isUtf8 too, so a file without a mark and without high bytes counts as
    // Utf8NoMark.
    if (isUtf8(bytes))
        return {BomEncoding::Utf8NoMark, QString::fromUtf8(bytes)};
    return {BomEncoding::Windows1252, decodeWindows1252(bytes)};
}

QByteArray encodeWithBom(const QString& text, BomEncoding encoding)
{
    switch (encoding) {
    case BomEncoding::Utf8:
        return kUtf8Bom + text.toUtf8();
    case BomEncoding::Utf16LE: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return kUtf16LEBom + QByteArray(encoder.encode(text));
    }
    case BomEncoding::Utf16BE: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return kUtf16BEBom + QByteArray(encoder.encode(text));
    }
    case BomEncoding::Utf8NoMark:
        return text.toUtf8();
    case BomEncoding::Windows1252:
        return encodeWindows1252(text);
    // Ansi, and any value the switch does not name, falls through to the local 8-bit code page
    // with no mark.
    case BomEncoding::Ansi:
        break;
    }
    return text.toLocal8Bit();
}

QString trimControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // In an all-blank text begin reaches end, and the result is empty.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}
