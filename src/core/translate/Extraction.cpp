#include "core/translate/Extraction.h"

#include "core/files/SameFile.h"
#include "core/text/LineFile.h"
#include "core/translate/LeadingLines.h"
#include "core/translate/LineRoles.h"
#include "core/translate/Marker.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <unistd.h>
#endif

namespace {

// Where the text list goes besides the destination.
struct TextListTarget
{
    LineEncoding encoding;
    bool writeMark;
    TextClipboard* clipboard; // none for scripted use
};

ExtractionResult failure(ExtractionResult result, const char* key, const QString& detail)
{
    result.messageKey = QLatin1String(key);
    result.isError = true;
    result.errorDetail = detail;
    return result;
}

// Copies the whole file inside the kernel, without passing the bytes through
// this process. False when the file system cannot, before anything was
// copied; true when it could, with `error` set if the copy failed.
bool copyInKernel(QFile& source, QFile& copy, QString& error)
{
#ifdef Q_OS_LINUX
    bool copiedSome = false;
    for (;;) {
        const ssize_t count = ::copy_file_range(source.handle(), nullptr, copy.handle(), nullptr, 1 << 30, 0);
        if (count == 0)
            return true;
        if (count < 0) {
            if (!copiedSome && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
                return false;
            error = qt_error_string(errno);
            copy.remove();
            return true;
        }
        copiedSome = true;
    }
#else
    Q_UNUSED(source);
    Q_UNUSED(copy);
    Q_UNUSED(error);
    return false;
#endif
}

// A plain copy to a path where no file is. Unlike QFile::copy it does not wait
// for the disk: when texts are found the copy is replaced at once anyway.
bool copyFile(const QString& from, const QString& to, QString& error)
{
    QFile source(from);
    QFile copy(to);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error = source.errorString();
        return false;
    }
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        error = copy.errorString();
        return false;
    }
    if (copyInKernel(source, copy, error))
        return error.isEmpty();
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 count = source.read(block.data(), block.size());
        if (count == 0)
            return true;
        if (count < 0 || copy.write(block.constData(), count) != count) {
            error = count < 0 ? source.errorString() : copy.errorString();
            copy.remove();
            return false;
        }
    }
}

// The source is read once; the marked destination and the text list are
// written while it is read. The text list is finished first, then the
// destination takes the place of the plain copy, so a failure before that
// leaves the plain copy.
// With an earlier translation, an unchanged text takes its earlier
// translation instead of a marker, and the markers stay dense from "#0#".
ExtractionResult markTexts(const ExtractionInput& input, LineEncoding encoding, const TextListTarget& target,
                           EarlierTranslation* earlier, ExtractionResult result)
{
    QString error;
    const auto leadingLines = leadingLinesInForce(input.sourcePath, encoding, input.leadingLines, error);
    if (!leadingLines)
        return failure(result, "MsgErrorTempFile", error);
    result.leadingLines = int(*leadingLines);

    LineReader source;
    if (!source.open(input.sourcePath, encoding))
        return failure(result, "MsgErrorTempFile", source.errorString());
    LineWriter destination;
    destination.open(input.destinationPath, encoding);
    // The text list is made afresh on every run and the clipboard gets the same
    // text, so its file is written in place, without waiting for the disk.
    LineWriter textList(LineWriter::Replacement::InPlace);
    QString clipboardText;

    const LineRoles roles(*leadingLines, input.separator, input.startPrefix);
    int count = 0;
    Marker marker;
    qsizetype index = 0;
    QStringView line;
    while (source.readLine(line)) {
        const LineClass lineClass = roles.classify(index++, line);
        const QString* earlierTranslation = earlier ? earlier->translationFor(line, lineClass) : nullptr;
        if (lineClass.role != LineRole::Translatable) {
            destination.writeLine(line);
            continue;
        }
        destination.write(line.first(lineClass.headLength));
        if (earlierTranslation) {
            destination.writeLine(*earlierTranslation);
            continue;
        }
        const QStringView text = line.sliced(lineClass.headLength);
        if (earlier)
            result.newLines.append(index - 1);
        destination.writeLine(marker.text());
        marker.next();
        if (count == 0)
            textList.open(input.tempFilePath, target.encoding, target.writeMark);
        textList.writeLine(text);
        if (target.clipboard)
            clipboardText.append(text).append(u"\r\n");
        ++count;
    }
    if (source.hasError())
        return failure(result, "MsgErrorTempFile", source.errorString());
    if (earlier)
        result.reuse = earlier->counts();
    if (count == 0 && result.reuse.reused == 0) {
        result.messageKey = QStringLiteral("MsgNoItem");
        return result; // the destination stays a plain copy of the source
    }
    result.textCount = count;
    if (count == 0) // every text was carried over: an empty list, so that no former texts are taken for these
        textList.open(input.tempFilePath, target.encoding, target.writeMark);
    if (!textList.commit())
        return failure(result, "MsgErrorTempFile", textList.errorString());
    if (!destination.commit())
        return failure(result, "MsgErrorTempFile", destination.errorString());
    if (count == 0) {
        result.messageKey = QStringLiteral("MsgNothingToTranslate");
        return result; // the clipboard keeps what it held
    }
    if (target.clipboard && !target.clipboard->setText(clipboardText))
        return failure(result, "MsgErrorTempFile", QStringLiteral("Cannot set the clipboard text"));
    return result;
}

ExtractionResult extract(const ExtractionInput& input, const std::optional<LineEncoding>& textListEncoding,
                         TextClipboard* clipboard)
{
    ExtractionResult result;
    result.leadingLines = input.leadingLines;
    if (namesSameFile(input.sourcePath, input.destinationPath))
        return failure(result, "MsgErrorDestFile",
                       QStringLiteral("The source and the destination are the same file"));
    if (namesSameFile(input.sourcePath, input.tempFilePath))
        return failure(result, "MsgErrorTempFile",
                       QStringLiteral("The file for the texts is the source file"));

    // Read before the destination is deleted, which may be where the earlier
    // translation lies, though the earlier files are never written.
    std::optional<EarlierTranslation> earlier;
    if (input.earlier) {
        for (const QString& earlierPath : {input.earlier->sourcePath, input.earlier->destinationPath}) {
            if (namesSameFile(earlierPath, input.destinationPath) || namesSameFile(earlierPath, input.tempFilePath))
                return failure(result, "MsgReuseSameFile",
                               QStringLiteral("The earlier file %1 would be overwritten").arg(earlierPath));
        }
        QString error;
        earlier.emplace();
        if (!earlier->load(*input.earlier, input.leadingLines, input.separator, input.startPrefix, error))
            return failure(result, "MsgErrorReuseFile", error);
    }

    if (QFile::exists(input.destinationPath))
        QFile::remove(input.destinationPath); // a failure shows in the copy
    QString copyError;
    if (!copyFile(input.sourcePath, input.destinationPath, copyError))
        return failure(result, "MsgErrorDestFile", copyError);

    const auto encoding = encodingAt(input.encodingIndex);
    if (!encoding)
        return failure(result, "MsgErrorTempFile",
                       QStringLiteral("Unknown encoding index %1").arg(input.encodingIndex));
    const TextListTarget target{textListEncoding.value_or(*encoding), !textListEncoding, clipboard};
    return markTexts(input, *encoding, target, earlier ? &*earlier : nullptr, result);
}

} // namespace

ExtractionResult ExtractTexts(const ExtractionInput& input, TextClipboard& clipboard)
{
    return extract(input, std::nullopt, &clipboard);
}

ExtractionResult ExtractTextsToFile(const ExtractionInput& input)
{
    return extract(input, LineEncoding::Utf8, nullptr);
}
