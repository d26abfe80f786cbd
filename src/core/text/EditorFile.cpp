#include "core/text/EditorFile.h"

#include "core/files/AtomicFile.h"
#include "core/files/FileFailure.h"
#include "core/text/ByteOrderMarks.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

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

} // namespace

LineBreak detectLineBreak(QByteArrayView utf8)
{
    return lineBreakStyle(countLineBreaks(utf8));
}

void joinByLf(QByteArray& utf8)
{
    bool hasSeparators = false;
    forEachByte(utf8, kLineSeparator[0], [&](qsizetype at) { hasSeparators |= isLineSeparatorAt(utf8, at); });
    if (!hasSeparators && !utf8.contains('\r'))
        return;
    // Every break shrinks or keeps its length, so the text is rewritten where
    // it is, the runs between breaks moved down whole.
    char* const begin = utf8.data();
    const char* const end = begin + utf8.size();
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
    utf8.truncate(out - begin);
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

EditorFileText decodeEditorFile(QByteArray bytes)
{
    EditorFileText content;
    if (bytes.startsWith(kUtf8Bom)) {
        // Taken as it is: even bytes that are not valid UTF-8 are written back unchanged.
        content.format.encoding = BomEncoding::Utf8;
        bytes.remove(0, kUtf8Bom.size());
        content.text = std::move(bytes);
    } else if (bytes.startsWith(kUtf16LEBom) || bytes.startsWith(kUtf16BEBom)) {
        const BomText decoded = decodeByBom(bytes);
        content.format.encoding = decoded.encoding;
        content.text = decoded.text.toUtf8();
    } else {
        content.text = systemCodePageText(std::move(bytes), content.format.bytewise);
    }
    const LineBreakCounts counts = countLineBreaks(content.text);
    content.format.lineBreak = lineBreakStyle(counts);
    if (hasOtherBreaks(counts, content.format.lineBreak))
        content.format.mixedBreaks = lineBreaksInOrder(content.text);
    joinByLf(content.text);
    return content;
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

bool readEditorFile(const QString& path, EditorFileText& content, QString& error)
{
    QFile file(path);
    QByteArray bytes;
    const bool regular = QFileInfo(path).isFile();
    if (regular && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!regular || !file.isOpen() || file.error() != QFileDevice::NoError) {
        error = readFailureText(path, readFailureReason(path, file.errorString()));
        return false;
    }
    content = decodeEditorFile(std::move(bytes));
    return true;
}

bool writeEditorFile(const QString& path, QByteArrayView utf8, const EditorFileFormat& format,
                     QString& error)
{
    return writeFileAtomically(path, encodeEditorFile(utf8, format), &error);
}
