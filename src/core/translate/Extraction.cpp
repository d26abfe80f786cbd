#include "core/translate/Extraction.h"

#include "core/files/FileCopy.h"
#include "core/files/FileFailure.h"
#include "core/files/SameFile.h"
#include "core/text/LineFile.h"
#include "core/text/LineWriter.h"
#include "core/translate/LeadingLines.h"
#include "core/translate/LineRoles.h"
#include "core/translate/Marker.h"

#include <QFile>
#include <QFileInfo>

#include <new>
#include <utility>

namespace {

std::function<void(ExtractionPoint)>& pointHook()
{
    static std::function<void(ExtractionPoint)> hook;
    return hook;
}

void reached(ExtractionPoint point)
{
    if (pointHook())
        pointHook()(point);
}

// Where the text list goes besides the destination.
struct TextListTarget
{
    LineEncoding encoding;
    TextClipboard* clipboard; // none for scripted use
};

ExtractionResult refusal(ExtractionResult result, const EncodingCheck& check)
{
    result.isError = true;
    result.invalidLines = check;
    return result;
}

// The key says what the failure stopped, the failure what went wrong with which file.
ExtractionResult failed(ExtractionResult result, const char* key, const FileFailure& failure)
{
    result.messageKey = QLatin1String(key);
    result.isError = true;
    result.failure = failure;
    return result;
}

// A source that is missing or not a regular file.
ExtractionResult sourceFailure(ExtractionResult result, const FileFailure& problem)
{
    return failed(result,
                  problem.reason == FailureReason::NotFound ? "MsgErrorSourceMissing" : "MsgErrorSourceNotFile",
                  problem);
}

// The texts to translate: the temporary file, created at the first text, and
// the clipboard's text, each text followed by CR LF.
class TextList
{
public:
    TextList(const QString& path, const TextListTarget& target) : m_path(path), m_target(target) {}

    void add(QStringView text)
    {
        open();
        m_file.writeLine(text);
        if (m_target.clipboard)
            m_clipboardText.append(text).append(u"\r\n");
        ++m_count;
        notePartWritten();
    }

    void add(QByteArrayView utf8)
    {
        open();
        m_file.writeEncoded(utf8);
        m_file.endLine();
        if (m_target.clipboard)
            appendUtf8(utf8);
        ++m_count;
        notePartWritten();
    }

    int count() const { return m_count; }

    // Writes every text out beside the former file; an empty list gets an empty file.
    bool writeOut()
    {
        open();
        return m_file.writeOut();
    }
    // Puts the file in the former one's place.
    bool commit() { return m_file.commit(); }

    FileFailure failure() const { return m_file.failure(); }
    QString clipboardText() const { return m_clipboardText; }

private:
    void open()
    {
        if (m_opened)
            return;
        m_opened = true;
        m_file.open(m_path, m_target.encoding);
    }

    // The first bytes of the list went to its file: a kill from here on meets a half-written file.
    void notePartWritten()
    {
        if (!m_partWritten && m_file.hasWrittenOut()) {
            m_partWritten = true;
            reached(ExtractionPoint::TextsPartlyWritten);
        }
    }

    // Decoded straight into the clipboard's text, without a string for each text.
    void appendUtf8(QByteArrayView utf8)
    {
        const qsizetype size = m_clipboardText.size();
        m_clipboardText.resize(size + m_decoder.requiredSpace(utf8.size()));
        const QChar* end = m_decoder.appendToBuffer(m_clipboardText.data() + size, utf8);
        m_clipboardText.truncate(end - m_clipboardText.constData());
        m_clipboardText.append(u"\r\n");
    }

    QString m_path;
    TextListTarget m_target;
    LineWriter m_file;
    bool m_opened = false;
    bool m_partWritten = false;
    int m_count = 0;
    QString m_clipboardText;
    ChunkDecoder m_decoder{LineEncoding::Utf8};
};

// Marks the lines of the source one by one, as text or as bytes of valid
// UTF-8, and writes them to the destination and the text list. With an
// earlier translation, an unchanged text takes its earlier translation
// instead of a marker, and the markers stay dense from "#0#".
class LineMarking
{
public:
    LineMarking(const LineRoles& roles, LineWriter& destination, TextList& texts, EarlierTranslation* earlier,
                QList<qsizetype>& newLines)
        : m_roles(roles), m_destination(destination), m_texts(texts), m_earlier(earlier), m_newLines(newLines)
    {
    }

    template <typename View>
    void add(View line)
    {
        const qsizetype index = m_index++;
        const LineClass lineClass = m_roles.classify(index, line);
        const QString* earlierTranslation = earlierTranslationFor(line, lineClass);
        if (lineClass.role != LineRole::Translatable) {
            writePart(m_destination, line);
            m_destination.endLine();
            return;
        }
        writePart(m_destination, line.first(lineClass.headLength));
        if (earlierTranslation) {
            m_destination.writeLine(*earlierTranslation);
            return;
        }
        if (m_earlier)
            m_newLines.append(index);
        writeMarker(line);
        m_marker.next();
        m_texts.add(line.sliced(lineClass.headLength));
    }

private:
    void writeMarker(QStringView) { m_destination.writeLine(m_marker.text()); }
    // A line read as bytes goes to a UTF-8 destination, which takes the
    // marker's ASCII bytes as they are.
    void writeMarker(QByteArrayView)
    {
        m_destination.writeEncoded(m_marker.bytes());
        m_destination.endLine();
    }

    const QString* earlierTranslationFor(QStringView line, const LineClass& lineClass)
    {
        return m_earlier ? m_earlier->translationFor(line, lineClass) : nullptr;
    }
    // Lines come as bytes only without an earlier translation.
    const QString* earlierTranslationFor(QByteArrayView, const LineClass&)
    {
        Q_ASSERT(!m_earlier);
        return nullptr;
    }

    const LineRoles& m_roles;
    LineWriter& m_destination;
    TextList& m_texts;
    EarlierTranslation* m_earlier;
    QList<qsizetype>& m_newLines;
    qsizetype m_index = 0;
    Marker m_marker;
};

// Keeps the former destination, where there is one and it is asked for, as its backup.
bool keepFormerDestination(const ExtractionInput& input, ExtractionResult& result, FileFailure& failure)
{
    if (!input.keepBackup || !QFileInfo::exists(input.destinationPath))
        return true;
    const QString backupPath = backupPathOf(input.destinationPath);
    if (!keepBackup(input.destinationPath, backupPath, failure))
        return false;
    result.backupPath = backupPath;
    return true;
}

// The former text list goes before the destination is replaced, so that it is
// never found beside a destination it does not belong to. The new list takes
// a link's target's place, as the destination does.
bool removeFormerTexts(const QString& path, FileFailure& failure)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    QFile former(info.isSymLink() ? info.canonicalFilePath() : path);
    if (former.remove())
        return true;
    failure = writeFailure(path, former.errorString());
    return false;
}

// Puts the new destination and text list in the former ones' places, in the
// order that ExtractTexts() gives.
ExtractionResult replaceFiles(const ExtractionInput& input, LineWriter& destination, TextList& texts,
                              ExtractionResult result)
{
    if (!texts.writeOut())
        return failed(result, "MsgErrorTempFile", texts.failure());
    if (!destination.writeOut())
        return failed(result, "MsgErrorTempFile", destination.failure());
    reached(ExtractionPoint::FilesWritten);
    FileFailure failure;
    if (!keepFormerDestination(input, result, failure))
        return failed(result, "MsgErrorBackup", failure);
    reached(ExtractionPoint::BackupKept);
    if (!removeFormerTexts(input.tempFilePath, failure))
        return failed(result, "MsgErrorTempFile", failure);
    reached(ExtractionPoint::FormerTextsRemoved);
    if (!destination.commit())
        return failed(result, "MsgErrorTempFile", destination.failure());
    reached(ExtractionPoint::DestinationReplaced);
    if (!texts.commit())
        return failed(result, "MsgErrorTempFile", texts.failure());
    reached(ExtractionPoint::TextsReplaced);
    return result;
}

// Nothing to translate: the destination becomes a plain copy of the source.
ExtractionResult copySource(const ExtractionInput& input, ExtractionResult result)
{
    FileFailure failure;
    if (!keepFormerDestination(input, result, failure))
        return failed(result, "MsgErrorBackup", failure);
    if (!copyFileWhole(input.sourcePath, input.destinationPath, failure))
        return failed(result, "MsgErrorDestFile", failure);
    result.messageKey = QStringLiteral("MsgNoItem");
    return result;
}

// The source is read once; the marked destination and the text list are
// written beside the former ones while it is read, and take their places
// only once both are whole, so a failure on the way leaves the former files.
template <typename Reader>
ExtractionResult markLines(Reader& source, const ExtractionInput& input, LineEncoding encoding,
                           const TextListTarget& target, const LineRoles& roles, EarlierTranslation* earlier,
                           ExtractionResult result)
{
    LineWriter destination;
    if (!destination.open(input.destinationPath, encoding))
        return failed(result, "MsgErrorDestFile", destination.failure());
    TextList texts(input.tempFilePath, target);
    LineMarking marking(roles, destination, texts, earlier, result.newLines);
    // The source's line break is known once its first line is read.
    bool breakOfSource = input.lineBreaks == DestinationLineBreaks::AsSource;
    TextLine line;
    while (readTextLine(source, line)) {
        if (std::exchange(breakOfSource, false))
            destination.setLineBreak(source.lineBreak().value_or(LineBreak::CrLf));
        std::visit([&marking](auto part) { marking.add(part); }, line);
    }
    if (source.hasError())
        return failed(result, "MsgErrorTempFile", source.failure());
    if (earlier)
        result.reuse = earlier->counts();
    const int count = texts.count();
    if (count == 0 && result.reuse.reused == 0)
        return copySource(input, result);
    result.textCount = count;
    // With every text carried over the list is empty, so that no former texts are taken for these.
    result = replaceFiles(input, destination, texts, result);
    if (result.isError)
        return result;
    if (count == 0) {
        result.messageKey = QStringLiteral("MsgNothingToTranslate");
        return result; // the clipboard keeps what it held
    }
    if (target.clipboard && !target.clipboard->setText(texts.clipboardText()))
        return failed(result, "MsgErrorTempFile", failureWithText(QStringLiteral("Cannot set the clipboard text")));
    result.textList = texts.clipboardText();
    return result;
}

// A UTF-8 source whose texts go to UTF-8 is read as bytes: its lines need no
// decoding and encoding on the way. An earlier translation compares texts, so
// it needs them decoded.
bool readsBytes(LineEncoding encoding, const TextListTarget& target, const LineRoles& roles,
                const EarlierTranslation* earlier)
{
    return encoding == LineEncoding::Utf8 && target.encoding == LineEncoding::Utf8 && roles.classifiesUtf8()
        && !earlier;
}

ExtractionResult markTexts(const ExtractionInput& input, LineEncoding encoding, const TextListTarget& target,
                           EarlierTranslation* earlier, ExtractionResult result)
{
    FileFailure failure;
    const auto leadingLines = leadingLinesInForce(input.sourcePath, encoding, input.leadingLines, failure);
    if (!leadingLines)
        return failed(result, "MsgErrorTempFile", failure);
    result.leadingLines = int(*leadingLines);
    const LineRoles roles(*leadingLines, input.separator, input.startPrefix);

    if (readsBytes(encoding, target, roles, earlier)) {
        Utf8LineReader source;
        if (!source.open(input.sourcePath))
            return failed(result, "MsgErrorTempFile", source.failure());
        return markLines(source, input, encoding, target, roles, earlier, result);
    }
    LineReader source;
    if (!source.open(input.sourcePath, encoding))
        return failed(result, "MsgErrorTempFile", source.failure());
    return markLines(source, input, encoding, target, roles, earlier, result);
}

// An earlier file that the extraction would replace: the temporary file, the
// backup, or the destination, which may only be the earlier translation and
// only when it is kept as the backup. Empty when there is none.
QString replacedEarlierFile(const ExtractionInput& input)
{
    const EarlierFiles& earlier = *input.earlier;
    const QString backupPath = input.keepBackup ? backupPathOf(input.destinationPath) : QString();
    for (const QString* earlierPath : {&earlier.sourcePath, &earlier.destinationPath}) {
        const bool keptAsBackup = input.keepBackup && earlierPath == &earlier.destinationPath;
        if ((namesSameFile(*earlierPath, input.destinationPath) && !keptAsBackup)
            || namesSameFile(*earlierPath, input.tempFilePath)
            || (!backupPath.isEmpty() && namesSameFile(*earlierPath, backupPath)))
            return *earlierPath;
    }
    return QString();
}

// Checked before anything is written: a device, a pipe or a socket in the
// place of a file to be replaced would be replaced or written into.
ExtractionResult checkReplacedFiles(const ExtractionInput& input, ExtractionResult result)
{
    if (const FileFailure problem = replacedFileProblem(input.destinationPath); problem.failed())
        return failed(result, "MsgErrorDestFile", problem);
    if (const FileFailure problem = replacedFileProblem(input.tempFilePath); problem.failed())
        return failed(result, "MsgErrorTempFile", problem);
    if (input.keepBackup && QFileInfo::exists(input.destinationPath)) {
        if (const FileFailure problem = replacedFileProblem(backupPathOf(input.destinationPath)); problem.failed())
            return failed(result, "MsgErrorBackup", problem);
    }
    return result;
}

ExtractionResult extract(const ExtractionInput& input, const std::optional<LineEncoding>& textListEncoding,
                         TextClipboard* clipboard, InvalidLines invalidLines)
{
    ExtractionResult result;
    result.leadingLines = input.leadingLines;
    if (namesSameFile(input.sourcePath, input.destinationPath))
        return failed(result, "MsgErrorDestFile",
                      failureWithText(QStringLiteral("The source and the destination are the same file")));
    if (namesSameFile(input.sourcePath, input.tempFilePath))
        return failed(result, "MsgErrorTempFile",
                      failureWithText(QStringLiteral("The file for the texts is the source file")));

    // Checked before anything is written: a missing source must not cost the
    // former destination, and a device or a pipe would never end or block.
    if (const FileFailure problem = sourceFileProblem(input.sourcePath); problem.failed())
        return sourceFailure(result, problem);
    result = checkReplacedFiles(input, result);
    if (result.isError)
        return result;
    const auto encoding = encodingAt(input.encodingIndex);
    if (!encoding)
        return failed(result, "MsgErrorTempFile",
                      failureWithText(QStringLiteral("Unknown encoding index %1").arg(input.encodingIndex)));
    // The earlier files are only read, and read whole before anything is written.
    std::optional<EarlierTranslation> earlier;
    if (input.earlier) {
        if (const QString replaced = replacedEarlierFile(input); !replaced.isEmpty())
            return failed(result, "MsgReuseSameFile",
                          failureWithText(QStringLiteral("The earlier file %1 would be overwritten").arg(replaced)));
        FileFailure failure;
        earlier.emplace();
        if (!earlier->load(*input.earlier, input.leadingLines, input.separator, input.startPrefix, failure))
            return failed(result, "MsgErrorReuseFile", failure);
    }

    // Checked before anything is written, so that a refused source leaves
    // the destination and the text list as they were.
    if (invalidLines == InvalidLines::Refuse) {
        const EncodingCheck check = checkSourceEncoding(input.sourcePath, *encoding);
        if (check.failure.failed())
            return failed(result, "MsgErrorTempFile", check.failure);
        if (check.changedLines > 0)
            return refusal(result, check);
    }

    // The text list always starts with its encoding's mark, so that reading it
    // back drops exactly that one and a text that starts with U+FEFF keeps it.
    const TextListTarget target{textListEncoding.value_or(*encoding), clipboard};
    return markTexts(input, *encoding, target, earlier ? &*earlier : nullptr, result);
}

// A source (or an earlier file) larger than the memory ends the extraction
// with a failure, and the files are left as they were: nothing is replaced
// before everything was read.
ExtractionResult extractWithinMemory(const ExtractionInput& input, const std::optional<LineEncoding>& textListEncoding,
                                     TextClipboard* clipboard, InvalidLines invalidLines)
{
    try {
        return extract(input, textListEncoding, clipboard, invalidLines);
    } catch (const std::bad_alloc&) {
        ExtractionResult result;
        result.leadingLines = input.leadingLines;
        return failed(result, "MsgErrorTempFile", tooLargeFailure(input.sourcePath));
    }
}

} // namespace

QString backupPathOf(const QString& destinationPath)
{
    return destinationPath + QStringLiteral(".bak");
}

ExtractionResult ExtractTexts(const ExtractionInput& input, TextClipboard& clipboard)
{
    return extractWithinMemory(input, std::nullopt, &clipboard, InvalidLines::Replace);
}

ExtractionResult ExtractTextsToFile(const ExtractionInput& input, InvalidLines invalidLines)
{
    return extractWithinMemory(input, LineEncoding::Utf8, nullptr, invalidLines);
}

void setExtractionPointHook(std::function<void(ExtractionPoint)> hook)
{
    pointHook() = std::move(hook);
}

QList<qsizetype> markerLines(const QStringList& source, const ExtractionInput& input,
                             const ExtractionResult& extraction)
{
    if (input.earlier)
        return extraction.newLines;
    const LineRoles roles(extraction.leadingLines, input.separator, input.startPrefix);
    QList<qsizetype> lines;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (roles.classify(i, source.at(i)).role == LineRole::Translatable)
            lines << i;
    }
    return lines;
}
