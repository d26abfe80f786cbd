#include "core/text/EditorFile.h"

#include "core/text/ByteOrderMarks.h"

#include <QFile>
#include <QSaveFile>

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

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
int sequenceLength(uchar lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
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

QByteArray joinedBy(QByteArrayView utf8, LineBreak lineBreak)
{
    QByteArray result = utf8.toByteArray();
    joinByLf(result);
    if (lineBreak != LineBreak::Lf)
        result.replace('\n', lineBreakBytes(lineBreak));
    return result;
}

bool isUtf8(QByteArrayView bytes)
{
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000}; // by sequence length
    const auto* at = reinterpret_cast<const uchar*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at != end) {
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const int length = sequenceLength(*at);
        if (length == 0 || end - at < length)
            return false;
        char32_t codePoint = *at & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (at[i] & 0x3F);
        }
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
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
    joinByLf(content.text);
    return content;
}

QByteArray encodeEditorFile(QByteArrayView utf8, const EditorFileFormat& format)
{
    QByteArray stored = joinedBy(utf8, format.lineBreak);
    if (format.encoding == BomEncoding::Utf8)
        return stored.prepend(kUtf8Bom);
    if (format.bytewise)
        return QString::fromUtf8(stored).toLatin1();
    if (format.encoding == BomEncoding::Ansi && systemCodePageIsUtf8())
        return stored;
    return encodeWithBom(QString::fromUtf8(stored), format.encoding);
}

bool readEditorFile(const QString& path, EditorFileText& content, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    content = decodeEditorFile(std::move(bytes));
    return true;
}

bool writeEditorFile(const QString& path, QByteArrayView utf8, const EditorFileFormat& format,
                     QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeEditorFile(utf8, format)) < 0
        || !file.commit()) {
        error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
