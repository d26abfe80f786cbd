#include "core/text/EditorFile.h"

#include "core/files/AtomicFile.h"
#include "core/files/FileFailure.h"
#include "core/text/ByteOrderMarks.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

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

} // namespace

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

void describe(const LineBreakTally& tally, EditorFileFormat& format)
{
    format.lineBreak = tally.style();
    format.mixedBreaks = tally.mixedBreaks();
}

// Hands a text decoded whole to the sink.
void handOnWhole(QByteArray&& utf8, EditorTextSink& sink, EditorFileFormat& format)
{
    LineBreakTally tally;
    tally.add(utf8);
    describe(tally, format);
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
    std::copy(firstBytes.begin(), firstBytes.end(), data);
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
    describe(tally, format);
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
    try {
        // Only a regular file: a device or a pipe could fill the memory or block.
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && readEditorText(file, sink, read)
            && file.error() == QFileDevice::NoError) {
            format = read;
            return true;
        }
        failure = readFailure(path, file.errorString());
    } catch (const std::bad_alloc&) {
        failure = tooLargeFailure(path);
    }
    sink.start(0);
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
