/*
 * Converts between a text file's bytes and the LF-joined text that is edited, keeping enough of
 * the format to write the bytes back. decodeEditorFile takes the encoding from the mark through
 * decodeByBom. For a file without a mark that does not survive the local 8-bit round trip, it
 * switches to Latin-1; it then records the line-break style and joins the lines by LF.
 * encodeEditorFile restores the breaks and either writes Latin-1 or hands the text to
 * encodeWithBom. readEditorFile and writeEditorFile add file access and error messages around
 * them.
 */
#include "translate/EditorFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr char16_t kLineSeparator = 0x2028;

// CrLf, and any value outside the enum, reach the CR LF return after the switch.
QString lineBreakText(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::Cr:
        return QStringLiteral("\r");
    case LineBreak::Lf:
        return QStringLiteral("\n");
    case LineBreak::LineSeparator:
        return QString(QChar(kLineSeparator));
    case LineBreak::CrLf:
        break;
    }
    return QStringLiteral("\r\n");
}

} // namespace

// For example, "a\r\nb" gives CrLf, "a\rb" gives Cr, "a\nb" gives Lf, and a mix such as "a\rb\nc"
// or a text without any break gives CrLf.
LineBreak detectLineBreak(const QString& text)
{
    if (text.contains(QChar(kLineSeparator)))
        return LineBreak::LineSeparator;
    const bool hasCr = text.contains(u'\r');
    const bool hasLf = text.contains(u'\n');
    if (hasCr && !hasLf)
        return LineBreak::Cr;
    if (hasLf && !hasCr)
        return LineBreak::Lf;
    return LineBreak::CrLf;
}

QString joinedByLf(const QString& text)
{
    // A text with neither CR nor U+2028 already uses only LF and is returned as it is.
    if (!text.contains(u'\r') && !text.contains(QChar(kLineSeparator)))
        return text;
    // Every break either stays one character or shrinks from two to one, so the result never
    // outgrows the input; it is truncated to what was written. For example, "a\r\nb" (4
    // characters) becomes "a\nb" (3 characters).
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    const QChar* end = text.constData() + text.size();
    for (const QChar* at = text.constData(); at != end; ++at) {
        if (*at == u'\r') {
            *out++ = u'\n';
            // An LF right after a CR is consumed with it, so that pair makes a single break.
            if (at + 1 != end && at[1] == u'\n')
                ++at;
        } else if (*at == QChar(kLineSeparator)) {
            *out++ = u'\n';
        } else {
            *out++ = *at;
        }
    }
    result.truncate(out - result.constData());
    return result;
}

QString joinedBy(const QString& text, LineBreak lineBreak)
{
    QString result = joinedByLf(text);
    // After joinedByLf the text already uses LF breaks, so only the other styles need the replace.
    if (lineBreak != LineBreak::Lf)
        result.replace(u'\n', lineBreakText(lineBreak));
    return result;
}

EditorFileText decodeEditorFile(const QByteArray& bytes)
{
    BomText decoded = decodeByBom(bytes);
    EditorFileText content;
    content.format.encoding = decoded.encoding;
    // Only text without a mark is tested. If turning it back into local 8-bit does not give the
    // same bytes, the file is read bytewise instead.
    if (decoded.encoding == BomEncoding::Ansi && decoded.text.toLocal8Bit() != bytes) {
        content.format.bytewise = true;
        // One character per byte, so toLatin1 in encodeEditorFile gives the same bytes back.
        decoded.text = QString::fromLatin1(bytes);
    }
    // The style is detected before joining, since joining erases it.
    content.format.lineBreak = detectLineBreak(decoded.text);
    content.text = joinedByLf(decoded.text);
    return content;
}

QByteArray encodeEditorFile(const QString& text, const EditorFileFormat& format)
{
    const QString stored = joinedBy(text, format.lineBreak);
    if (format.bytewise)
        return stored.toLatin1();
    return encodeWithBom(stored, format.encoding);
}

bool readEditorFile(const QString& path, EditorFileText& content, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    content = decodeEditorFile(file.readAll());
    // readAll can fail after a successful open, so the device's error is checked as well.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool writeEditorFile(const QString& path, const QString& text, const EditorFileFormat& format,
                     QString& error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit; the
    // short-circuit skips commit after any failed step.
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeEditorFile(text, format)) < 0
        || !file.commit()) {
        error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
