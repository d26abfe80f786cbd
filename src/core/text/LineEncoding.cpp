#include "core/text/LineEncoding.h"

#include "core/text/ByteOrderMarks.h"
#include "core/text/CodePages.h"
#include "core/text/Sse2.h"

#include <cstring>

namespace {

const char* const kItemTexts[] = {"ASCII", "BigEndianUnicode", "Unicode", "UTF7", "UTF8"};

// The system converters. UTF-7 has no built-in converter in Qt; it comes by
// name from the system's ICU, which keeps its state between pieces.
QStringDecoder makeDecoder(LineEncoding encoding)
{
    // Code pages keep their state between pieces, so a character cut between two waits for its rest.
    if (isCodePage(encoding))
        return QStringDecoder(codePageName(encoding).constData());
    // Marks are handled by the caller, so the converter must keep every U+FEFF it sees.
    const auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    switch (encoding) {
    case LineEncoding::BigEndianUnicode:
        return QStringDecoder(QStringConverter::Utf16BE, flags);
    case LineEncoding::Unicode:
        return QStringDecoder(QStringConverter::Utf16LE, flags);
    case LineEncoding::Utf7:
        return QStringDecoder("UTF-7", QStringConverter::Flag::ConvertInitialBom);
    case LineEncoding::Utf8:
        return QStringDecoder(QStringConverter::Utf8, flags);
    case LineEncoding::Ascii:
        break;
    }
    return QStringDecoder(QStringConverter::Latin1, flags); // not used: ASCII is decoded here
}

QStringEncoder makeEncoder(LineEncoding encoding)
{
    if (isCodePage(encoding))
        return QStringEncoder(codePageName(encoding).constData());
    const auto flags = QStringConverter::Flag::Stateless;
    switch (encoding) {
    case LineEncoding::BigEndianUnicode:
        return QStringEncoder(QStringConverter::Utf16BE, flags);
    case LineEncoding::Unicode:
        return QStringEncoder(QStringConverter::Utf16LE, flags);
    case LineEncoding::Utf7:
        return QStringEncoder("UTF-7");
    case LineEncoding::Utf8:
        return QStringEncoder(QStringConverter::Utf8, flags);
    case LineEncoding::Ascii:
        break;
    }
    return QStringEncoder(QStringConverter::Latin1, flags); // not used: ASCII is encoded here
}

// A UTF-8 piece may end inside a sequence of up to four bytes; find the start
// of the last sequence and keep it back if its bytes are not all there.
qsizetype completeUtf8Length(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto c = uchar(bytes[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte
        const int needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return needed > back ? size - back : size;
    }
    return size;
}

// Copies the ASCII start of a text as bytes; returns how many characters it copied.
qsizetype copyAsciiStart(char* out, const char16_t* text, qsizetype size)
{
    qsizetype i = 0;
#ifdef ZOVANTA_SSE2
    const __m128i highBits = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= size; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chars, highBits), zero)) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(chars, chars));
    }
#endif
    for (; i < size && text[i] < 0x80; ++i)
        out[i] = char(text[i]);
    return i;
}

QChar* decodeAscii(QChar* out, QByteArrayView bytes)
{
    for (const char byte : bytes)
        *out++ = uchar(byte) < 0x80 ? QChar(uchar(byte)) : QChar(QChar::ReplacementCharacter);
    return out;
}

char* encodeAscii(char* out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            *out++ = char(c.unicode());
            continue;
        }
        *out++ = '?';
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character, one "?"
    }
    return out;
}

} // namespace

QStringList encodingItemTexts()
{
    // Built once: the job grid asks for a name in every row it shows.
    static const QStringList texts = [] {
        QStringList built;
        for (const char* text : kItemTexts)
            built << QLatin1String(text);
        return built + codePageNames();
    }();
    return texts;
}

std::optional<LineEncoding> encodingAt(int index)
{
    if (index < 0 || index >= encodingItemTexts().size())
        return std::nullopt;
    return LineEncoding(index);
}

std::optional<LineEncoding> encodingNamed(QStringView name)
{
    const QStringList texts = encodingItemTexts();
    for (int i = 0; i < texts.size(); ++i) {
        if (name.compare(texts.at(i), Qt::CaseInsensitive) == 0)
            return LineEncoding(i);
    }
    return std::nullopt;
}

QByteArray byteOrderMark(LineEncoding encoding)
{
    switch (encoding) {
    case LineEncoding::BigEndianUnicode:
        return kUtf16BEBom;
    case LineEncoding::Unicode:
        return kUtf16LEBom;
    case LineEncoding::Utf8:
        return kUtf8Bom;
    case LineEncoding::Ascii:
    case LineEncoding::Utf7:
        break;
    }
    return {};
}

ChunkDecoder::ChunkDecoder(LineEncoding encoding)
    : m_encoding(encoding), m_decoder(makeDecoder(encoding))
{
}

bool ChunkDecoder::isValid() const
{
    return m_encoding == LineEncoding::Ascii || m_decoder.isValid();
}

qsizetype ChunkDecoder::completeLength(QByteArrayView bytes) const
{
    switch (m_encoding) {
    case LineEncoding::Utf8:
        return completeUtf8Length(bytes);
    case LineEncoding::BigEndianUnicode:
    case LineEncoding::Unicode:
        return bytes.size() & ~qsizetype(1);
    case LineEncoding::Ascii:
    case LineEncoding::Utf7: // the converter keeps a cut character itself
        break;
    }
    return bytes.size();
}

qsizetype ChunkDecoder::requiredSpace(qsizetype size) const
{
    if (m_encoding == LineEncoding::Ascii)
        return size;
    return m_decoder.requiredSpace(size);
}

QChar* ChunkDecoder::appendToBuffer(QChar* out, QByteArrayView bytes)
{
    if (m_encoding == LineEncoding::Ascii)
        return decodeAscii(out, bytes);
    return m_decoder.appendToBuffer(out, bytes);
}

QChar* ChunkDecoder::appendLast(QChar* out, QByteArrayView bytes)
{
    // The UTF-16 converters would keep a lone last byte back for a next piece.
    const bool utf16 = m_encoding == LineEncoding::BigEndianUnicode || m_encoding == LineEncoding::Unicode;
    if (!utf16 || bytes.size() % 2 == 0)
        return appendToBuffer(out, bytes);
    out = appendToBuffer(out, bytes.chopped(1));
    *out++ = QChar(QChar::ReplacementCharacter);
    return out;
}

ChunkEncoder::ChunkEncoder(LineEncoding encoding)
    : m_encoding(encoding), m_encoder(makeEncoder(encoding))
{
    setLineBreak(LineBreak::CrLf);
}

void ChunkEncoder::setLineBreak(LineBreak lineBreak)
{
    m_lineBreakText = lineBreak == LineBreak::Lf ? u"\n" : lineBreak == LineBreak::Cr ? u"\r" : u"\r\n";
    // UTF-7 closes an open base-64 run before the break, so only its converter knows the bytes.
    if (m_encoding != LineEncoding::Utf7 && isValid())
        m_lineBreak = makeEncoder(m_encoding).encode(m_lineBreakText);
}

bool ChunkEncoder::isValid() const
{
    return m_encoding == LineEncoding::Ascii || m_encoder.isValid();
}

// Lines come in short parts (key, marker, line break), so the ASCII start of
// a part is copied here rather than paying the converter's call for each.
char* ChunkEncoder::appendToBuffer(char* out, QStringView text)
{
    if (m_encoding == LineEncoding::Ascii)
        return encodeAscii(out, text);
    if (m_encoding == LineEncoding::Utf8) {
        const qsizetype ascii = copyAsciiStart(out, text.utf16(), text.size());
        if (ascii == text.size())
            return out + ascii;
        out += ascii;
        text = text.sliced(ascii);
    }
    return m_encoder.appendToBuffer(out, text);
}

// Every line ends with a break, so it is copied as bytes rather than converted each time.
char* ChunkEncoder::appendLineBreak(char* out)
{
    if (m_lineBreak.isEmpty())
        return m_encoder.appendToBuffer(out, m_lineBreakText);
    std::memcpy(out, m_lineBreak.constData(), std::size_t(m_lineBreak.size()));
    return out + m_lineBreak.size();
}
