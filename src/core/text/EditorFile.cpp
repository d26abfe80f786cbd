#include "core/text/EditorFile.h"

#include "core/files/AtomicFile.h"
#include "core/files/FileFailure.h"
#include "core/text/ByteOrderMarks.h"

#include <QFile>
#include <QFileInfo>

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

} // namespace

LineBreak detectLineBreak(QByteArrayView utf8)
{
    if (utf8.contains(kLineSeparator))
        return LineBreak::LineSeparator;
    const bool hasCr = utf8.contains('\r');
    const bool hasLf = utf8.contains('\n');
    if (hasCr && !hasLf)
        return LineBreak::Cr;
    if (hasLf && !hasCr)
        return LineBreak::Lf;
    return LineBreak::CrLf;
}

void joinByLf(QByteArray& utf8)
{
    if (!utf8.contains('\r') && !utf8.contains(kLineSeparator))
        return;
    // Every break shrinks or keeps its length, so the text is rewritten where it is.
    char* out = utf8.data();
    const char* end = out + utf8.size();
    for (const char* at = out; at != end; ++at) {
        if (*at == '\r') {
            *out++ = '\n';
            if (at + 1 != end && at[1] == '\n')
                ++at;
        } else if (*at == kLineSeparator[0] && end - at >= 3 && at[1] == kLineSeparator[1]
                   && at[2] == kLineSeparator[2]) {
            *out++ = '\n';
            at += 2;
        } else {
            *out++ = *at;
        }
    }
    utf8.truncate(out - utf8.constData());
}

QList<LineBreak> mixedLineBreaks(QByteArrayView utf8, LineBreak lineBreak)
{
    // Only these two styles can stand for more than one kind of break.
    const bool hasCr = utf8.contains('\r');
    const bool hasLf = utf8.contains('\n');
    const bool maybeMixed = lineBreak == LineBreak::LineSeparator ? hasCr || hasLf
                                                                  : lineBreak == LineBreak::CrLf && hasCr && hasLf;
    if (!maybeMixed)
        return {};
    QList<LineBreak> breaks;
    bool mixed = false;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        LineBreak found = LineBreak::Lf;
        if (utf8[i] == '\r') {
            found = i + 1 < utf8.size() && utf8[i + 1] == '\n' ? LineBreak::CrLf : LineBreak::Cr;
            i += found == LineBreak::CrLf ? 1 : 0;
        } else if (utf8[i] == kLineSeparator[0] && utf8.sliced(i).startsWith(kLineSeparator)) {
            found = LineBreak::LineSeparator;
            i += kLineSeparator.size() - 1;
        } else if (utf8[i] != '\n') {
            continue;
        }
        breaks.append(found);
        mixed = mixed || found != lineBreak;
    }
    return mixed ? breaks : QList<LineBreak>();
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
    content.format.lineBreak = detectLineBreak(content.text);
    content.format.mixedBreaks = mixedLineBreaks(content.text, content.format.lineBreak);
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
