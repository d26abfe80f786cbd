#include "core/text/EditorFile.h"

#include "core/files/AtomicFile.h"
#include "core/files/FileFailure.h"
#include "core/text/ByteOrderMarks.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

const QByteArray kLineSeparator("\xE2\x80\xA8"); // U+2028 in UTF-8

QByteArray lineBreakBytes(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::Cr:
        return QByteArrayLiteral("\r");
    case LineBreak::Lf:
        return QByteArrayLiteral("\n");
    case LineBreak::LineSeparator:
        return kLineSeparator;
    case LineBreak::CrLf:
        break;
    }
    return QByteArrayLiteral("\r\n");
}

bool systemCodePageIsUtf8()
{
    // The euro sign's UTF-8 bytes read back as the euro sign only in UTF-8.
    static const bool utf8 = QString::fromLocal8Bit("\xE2\x82\xAC") == QString(QChar(0x20AC));
    return utf8;
}

// The text of a file without a mark, in UTF-8: read in the system code page,
// or one character per byte when that code page cannot give the bytes back.
QByteArray systemCodePageText(QByteArray&& bytes, bool& bytewise)
{
    bytewise = false;
    if (systemCodePageIsUtf8() && isUtf8(bytes))
        return std::move(bytes);
    const QString text = QString::fromLocal8Bit(bytes);
    if (text.toLocal8Bit() == bytes)
        return text.toUtf8();
    bytewise = true;
    return QString::fromLatin1(bytes).toUtf8();
}

// Calls `found` with the index of every `byte` in the text. memchr skips the
// bytes between at many times the speed of a loop over each of them, which
// counts with files of a million lines.
template<typename Found>
void forEachByte(QByteArrayView text, char byte, Found found)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* at = begin; at != end; ++at) {
        at = static_cast<const char*>(std::memchr(at, byte, size_t(end - at)));
        if (!at)
            return;
        found(at - begin);
    }
}

bool isLineSeparatorAt(QByteArrayView utf8, qsizetype index)
{
    return utf8.sliced(index).startsWith(kLineSeparator);
}

struct LineBreakCounts
{
    qsizetype crLf = 0;
    qsizetype cr = 0; // lone
    qsizetype lf = 0; // lone
    qsizetype separator = 0;
};

LineBreakCounts countLineBreaks(QByteArrayView utf8)
{
    LineBreakCounts counts;
    forEachByte(utf8, '\r', [&](qsizetype at) {
        ++(at + 1 < utf8.size() && utf8[at + 1] == '\n' ? counts.crLf : counts.cr);
    });
    forEachByte(utf8, '\n', [&](qsizetype) { ++counts.lf; });
    counts.lf -= counts.crLf;
    forEachByte(utf8, kLineSeparator[0], [&](qsizetype at) { counts.separator += isLineSeparatorAt(utf8, at); });
    return counts;
}

qsizetype breakCount(const LineBreakCounts& counts)
{
    return counts.crLf + counts.cr + counts.lf + counts.separator;
}

// The kind of every line break counted, when there are breaks and all of one kind.
std::optional<LineBreak> soleLineBreak(const LineBreakCounts& counts)
{
    const qsizetype total = breakCount(counts);
    if (total == 0)
        return std::nullopt;
    const std::pair<qsizetype, LineBreak> kinds[] = {{counts.crLf, LineBreak::CrLf},
                                                     {counts.cr, LineBreak::Cr},
                                                     {counts.lf, LineBreak::Lf},
                                                     {counts.separator, LineBreak::LineSeparator}};
    for (const auto& [count, kind] : kinds) {
        if (count == total)
            return kind;
    }
    return std::nullopt;
}

LineBreak lineBreakStyle(const LineBreakCounts& counts)
{
    if (counts.separator > 0)
        return LineBreak::LineSeparator;
    const bool hasCr = counts.crLf + counts.cr > 0;
    const bool hasLf = counts.crLf + counts.lf > 0;
    if (hasCr && !hasLf)
        return LineBreak::Cr;
    if (hasLf && !hasCr)
        return LineBreak::Lf;
    return LineBreak::CrLf;
}

// Whether any line break of the text is not `lineBreak`.
bool hasOtherBreaks(const LineBreakCounts& counts, LineBreak lineBreak)
{
    return (lineBreak != LineBreak::CrLf && counts.crLf > 0) || (lineBreak != LineBreak::Cr && counts.cr > 0)
           || (lineBreak != LineBreak::Lf && counts.lf > 0)
           || (lineBreak != LineBreak::LineSeparator && counts.separator > 0);
}

QList<LineBreak> lineBreaksInOrder(QByteArrayView utf8)
{
    QList<LineBreak> breaks;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r') {
            const bool crLf = i + 1 < utf8.size() && utf8[i + 1] == '\n';
            breaks.append(crLf ? LineBreak::CrLf : LineBreak::Cr);
            i += crLf ? 1 : 0;
        } else if (utf8[i] == '\n') {
            breaks.append(LineBreak::Lf);
        } else if (isLineSeparatorAt(utf8, i)) {
            breaks.append(LineBreak::LineSeparator);
            i += kLineSeparator.size() - 1;
        }
    }
    return breaks;
}

// Where the next CR (or, when the text has them, U+2028) may start, or `end`.
const char* nextBreakCandidate(const char* from, const char* end, bool withSeparators)
{
    if (withSeparators)
        return std::find_if(from, end, [](char c) { return c == '\r' || c == kLineSeparator[0]; });
    const void* found = std::memchr(from, '\r', size_t(end - from));
    return found ? static_cast<const char*>(found) : end;
}

// Every CR LF, lone CR, lone LF and U+2028 becomes one LF; returns the new size.
qsizetype joinByLfInPlace(char* const begin, qsizetype size)
{
    const QByteArrayView utf8(begin, size);
    bool hasSeparators = false;
    forEachByte(utf8, kLineSeparator[0], [&](qsizetype at) { hasSeparators |= isLineSeparatorAt(utf8, at); });
    if (!hasSeparators && !utf8.contains('\r'))
        return size;
    // Every break shrinks or keeps its length, so the text is rewritten where
    // it is, the runs between breaks moved down whole.
    const char* const end = begin + size;
    char* out = begin;
    for (const char* at = begin; at != end;) {
        const char* candidate = nextBreakCandidate(at, end, hasSeparators);
        std::memmove(out, at, size_t(candidate - at));
        out += candidate - at;
        at = candidate;
        if (at == end)
            break;
        if (*at == '\r') {
            *out++ = '\n';
            at += at + 1 != end && at[1] == '\n' ? 2 : 1;
        } else if (isLineSeparatorAt(QByteArrayView(at, end), 0)) {
            *out++ = '\n';
            at += kLineSeparator.size();
        } else {
            *out++ = *at++;
        }
    }
    return out - begin;
}

} // namespace

LineBreak detectLineBreak(QByteArrayView utf8)
{
    return lineBreakStyle(countLineBreaks(utf8));
}

void joinByLf(QByteArray& utf8)
{
    utf8.truncate(joinByLfInPlace(utf8.data(), utf8.size()));
}

QList<LineBreak> mixedLineBreaks(QByteArrayView utf8, LineBreak lineBreak)
{
    return hasOtherBreaks(countLineBreaks(utf8), lineBreak) ? lineBreaksInOrder(utf8) : QList<LineBreak>();
}

namespace {

// The LF-joined text with each LF replaced by the break of the same place.
QByteArray joinedByEach(QByteArrayView utf8, const QList<LineBreak>& breaks)
{
    QByteArray result;
    result.reserve(utf8.size() + breaks.size() * 2);
    qsizetype lineStart = 0;
    for (const LineBreak lineBreak : breaks) {
        const qsizetype lineEnd = utf8.indexOf('\n', lineStart);
        result.append(utf8.sliced(lineStart, lineEnd - lineStart)).append(lineBreakBytes(lineBreak));
        lineStart = lineEnd + 1;
    }
    return result.append(utf8.sliced(lineStart));
}

} // namespace

QByteArray joinedBy(QByteArrayView utf8, LineBreak lineBreak)
{
    QByteArray result = utf8.toByteArray();
    joinByLf(result);
    if (lineBreak != LineBreak::Lf)
        result.replace('\n', lineBreakBytes(lineBreak));
    return result;
}

QByteArray encodeEditorFile(QByteArrayView utf8, const EditorFileFormat& format)
{
    // A file of mixed line breaks keeps each of them while the lines can be
    // matched to them; an edit that adds or removes a line gives the main style.
    const bool keepEachBreak = !format.mixedBreaks.isEmpty() && utf8.count('\n') == format.mixedBreaks.size()
                               && !utf8.contains('\r');
    QByteArray stored = keepEachBreak ? joinedByEach(utf8, format.mixedBreaks) : joinedBy(utf8, format.lineBreak);
    if (format.encoding == BomEncoding::Utf8)
        return stored.prepend(kUtf8Bom);
    if (format.bytewise)
        return QString::fromUtf8(stored).toLatin1();
    if (format.encoding == BomEncoding::Ansi && systemCodePageIsUtf8())
        return stored;
    return encodeWithBom(decodeKeepingMarks(stored, QStringConverter::Utf8), format.encoding);
}

namespace {

// The line breaks of a text that comes piece by piece. Their order is kept
// only once they turn out mixed; until then the count says it all.
class LineBreakTally
{
public:
    // The next piece; none ends within a CR LF or a U+2028.
    void add(QByteArrayView utf8)
    {
        const LineBreakCounts piece = countLineBreaks(utf8);
        if (!m_mixed && breakCount(piece) > 0) {
            const std::optional<LineBreak> kind = soleLineBreak(piece);
            if (kind && (!m_sole || m_sole == kind)) {
                m_sole = kind;
            } else {
                m_mixed = true;
                if (m_sole)
                    m_breaks.fill(*m_sole, breakCount(m_counts));
            }
        }
        if (m_mixed)
            m_breaks += lineBreaksInOrder(utf8);
        m_counts.crLf += piece.crLf;
        m_counts.cr += piece.cr;
        m_counts.lf += piece.lf;
        m_counts.separator += piece.separator;
    }

    void describe(EditorFileFormat& format) const
    {
        format.lineBreak = lineBreakStyle(m_counts);
        format.mixedBreaks = m_mixed ? m_breaks : QList<LineBreak>();
    }

private:
    LineBreakCounts m_counts;
    std::optional<LineBreak> m_sole; // the kind of every break so far
    bool m_mixed = false;
    QList<LineBreak> m_breaks;
};

// Gathers the text in one array.
class WholeText : public EditorTextSink
{
public:
    QByteArray text;

    void start(qint64 expectedSize) override
    {
        text.clear();
        text.reserve(expectedSize);
    }

    void append(QByteArrayView utf8) override { text.append(utf8); }
};

// Hands a text decoded whole to the sink.
void handOnWhole(QByteArray&& utf8, EditorTextSink& sink, EditorFileFormat& format)
{
    LineBreakTally tally;
    tally.add(utf8);
    tally.describe(format);
    joinByLf(utf8);
    sink.append(utf8);
}

enum class Streamed { Whole, NotUtf8, ReadFailed };

// How many bytes at the end of a piece wait for the next one: a CR that may
// begin a CR LF, or the start of a character (U+2028 among them) cut short.
qsizetype unfinishedEnd(QByteArrayView bytes)
{
    return bytes.endsWith('\r') ? 1 : unfinishedUtf8Tail(bytes);
}

// Hands the UTF-8 text of the device, `firstBytes` (already read) first, to
// the sink one piece at a time, so that no more than a piece is held here.
// With `strict`, stops at the first piece that is not valid UTF-8.
Streamed streamUtf8(QIODevice& device, QByteArrayView firstBytes, bool strict, qsizetype pieceSize,
                    EditorTextSink& sink, EditorFileFormat& format)
{
    // The unfinished end of a piece (at most three bytes) goes before the next.
    constexpr qsizetype kLongestHeld = 3;
    Q_ASSERT(firstBytes.size() <= kLongestHeld);
    QByteArray buffer(pieceSize + kLongestHeld, Qt::Uninitialized);
    char* const data = buffer.data();
    std::memcpy(data, firstBytes.data(), size_t(firstBytes.size()));
    qsizetype held = firstBytes.size();
    LineBreakTally tally;
    for (bool last = false; !last;) {
        const qint64 read = device.read(data + held, pieceSize);
        if (read < 0)
            return Streamed::ReadFailed;
        last = read == 0;
        const QByteArrayView bytes(data, held + read);
        held = last ? 0 : unfinishedEnd(bytes);
        const QByteArrayView ready = bytes.first(bytes.size() - held);
        if (strict && !isUtf8(ready))
            return Streamed::NotUtf8;
        tally.add(ready);
        sink.append(QByteArrayView(data, joinByLfInPlace(data, ready.size())));
        std::memmove(data, data + ready.size(), size_t(held));
    }
    tally.describe(format);
    return Streamed::Whole;
}

bool readText(QIODevice& device, EditorTextSink& sink, EditorFileFormat& format, qsizetype pieceSize)
{
    sink.start(device.size());
    const QByteArray start = device.read(kUtf8Bom.size());
    if (start.startsWith(kUtf8Bom)) {
        // Taken as it is: even bytes that are not valid UTF-8 are written back unchanged.
        format.encoding = BomEncoding::Utf8;
        return streamUtf8(device, {}, false, pieceSize, sink, format) == Streamed::Whole;
    }
    if (start.startsWith(kUtf16LEBom) || start.startsWith(kUtf16BEBom)) {
        const BomText decoded = decodeByBom(start + device.readAll());
        format.encoding = decoded.encoding;
        handOnWhole(decoded.text.toUtf8(), sink, format);
        return true;
    }
    QByteArray bytes;
    if (systemCodePageIsUtf8()) {
        const Streamed streamed = streamUtf8(device, start, true, pieceSize, sink, format);
        if (streamed != Streamed::NotUtf8)
            return streamed == Streamed::Whole;
        // Read again whole, to be decoded another way.
        sink.start(device.size());
        if (!device.seek(0))
            return false;
        bytes = device.readAll();
    } else {
        bytes = start + device.readAll();
    }
    handOnWhole(systemCodePageText(std::move(bytes), format.bytewise), sink, format);
    return true;
}

} // namespace

bool readEditorText(QIODevice& device, EditorTextSink& sink, EditorFileFormat& format, qsizetype pieceSize)
{
    EditorFileFormat read;
    if (!readText(device, sink, read, pieceSize)) {
        sink.start(0);
        return false;
    }
    format = read;
    return true;
}

EditorFileText decodeEditorFile(QByteArray bytes)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    WholeText whole;
    EditorFileText content;
    readEditorText(device, whole, content.format);
    content.text = std::move(whole.text);
    return content;
}

bool readEditorFile(const QString& path, EditorTextSink& sink, EditorFileFormat& format, FileFailure& failure)
{
    QFile file(path);
    EditorFileFormat read;
    // Only a regular file: a device or a pipe could fill the memory or block.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && readEditorText(file, sink, read)
        && file.error() == QFileDevice::NoError) {
        format = read;
        return true;
    }
    sink.start(0);
    failure = readFailure(path, file.errorString());
    return false;
}

bool readEditorFile(const QString& path, EditorFileText& content, FileFailure& failure)
{
    WholeText whole;
    if (!readEditorFile(path, whole, content.format, failure))
        return false;
    content.text = std::move(whole.text);
    return true;
}

bool writeEditorFile(const QString& path, QByteArrayView utf8, const EditorFileFormat& format,
                     FileFailure& failure)
{
    return writeFileAtomically(path, encodeEditorFile(utf8, format), &failure);
}
