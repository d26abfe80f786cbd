#include "core/translate/Merge.h"

#include "core/text/LineFile.h"
#include "core/text/LineWriter.h"
#include "core/translate/Marker.h"

#include <new>
#include <utility>

namespace {

MergeResult failed(const FileFailure& failure)
{
    MergeResult result;
    result.failure = failure;
    return result;
}

FileFailure readFailureOf(const TextLines&)
{
    return {};
}

template <typename Reader>
FileFailure readFailureOf(const Reader& reader)
{
    return reader.failure();
}

// Copies the destination's lines to the output, with the current marker
// replaced by its translation on the line that holds it. Lines and
// translations come as text or, from UTF-8 files, as bytes.
class MarkerMerge
{
public:
    explicit MarkerMerge(LineWriter& output) : m_output(output) {}

    // Writes the line, with the current marker replaced by the translation
    // where one is given and the line holds the marker; returns whether it did.
    template <typename Line, typename Translation>
    bool copyLine(Line line, const Translation* translation)
    {
        const int markers = countMarkers(line);
        m_result.markerCount += markers;
        const qsizetype at = translation && markers > 0 ? findMarker(line, m_marker) : -1;
        if (at < 0) {
            m_result.markersLeft += markers;
            writePart(m_output, line);
            m_output.endLine();
            return false;
        }
        const Line before = line.first(at);
        const Line after = line.sliced(at + m_marker.text().size());
        m_result.markersLeft += countMarkers(before) + countMarkers(after);
        ++m_result.markersReplaced;
        writePart(m_output, before);
        writePart(m_output, *translation);
        writePart(m_output, after);
        m_output.endLine();
        m_marker.next();
        return true;
    }

    MergeResult& result() { return m_result; }

private:
    LineWriter& m_output;
    Marker m_marker;
    MergeResult m_result;
};

// One pass over the destination: every line is read, counted, searched at
// most once and written once. Each search for a marker starts on the line
// after the previous match; the last line ends the search, found or not.
template <typename Destination, typename Translations>
MergeResult mergeLines(Destination& destination, Translations& translations, LineWriter& output)
{
    MarkerMerge merge(output);
    MergeResult& result = merge.result();
    TextLine translation;
    bool searching = readTextLine(translations, translation); // a translation waits for its marker
    result.translatedLines = searching ? 1 : 0;
    // The destination keeps its line breaks: those of its first line.
    bool firstLine = true;
    TextLine line;
    while (readTextLine(destination, line)) {
        if (std::exchange(firstLine, false))
            output.setLineBreak(destination.lineBreak().value_or(LineBreak::CrLf));
        const bool placed = std::visit(
            [&](auto part) {
                if (!searching)
                    return merge.copyLine(part, static_cast<const QStringView*>(nullptr));
                return std::visit([&](auto text) { return merge.copyLine(part, &text); }, translation);
            },
            line);
        if (destination.atEnd())
            searching = false;
        else if (placed && readTextLine(translations, translation))
            ++result.translatedLines;
        else if (placed)
            searching = false;
    }
    // The translated lines left over are counted all the same.
    while (readTextLine(translations, translation))
        ++result.translatedLines;
    result.ok = true;
    return result;
}

// The destination is replaced only when everything was read and written, so
// a failure leaves it as it was.
template <typename Destination, typename Translations>
MergeResult mergeInto(Destination& destination, const QString& destinationPath, LineEncoding encoding,
                      Translations& translations)
{
    LineWriter output;
    if (!output.open(destinationPath, encoding))
        return failed(output.failure());
    const MergeResult result = mergeLines(destination, translations, output);
    if (const FileFailure failure = readFailureOf(translations); failure.failed())
        return failed(failure);
    if (destination.hasError())
        return failed(destination.failure());
    destination.close();
    // With no marker replaced the file would only be written back as it was.
    if (result.markersReplaced > 0 && !output.commit())
        return failed(output.failure());
    return result;
}

// A UTF-8 destination is read as bytes: its lines need no decoding and
// encoding on the way, and neither do translations from a UTF-8 file.
template <typename Translations>
MergeResult merge(const QString& destinationPath, LineEncoding encoding, Translations& translations)
{
    // A device or a pipe is neither read (it may never end) nor replaced.
    if (const FileFailure problem = replacedFileProblem(destinationPath); problem.failed())
        return failed(problem);
    if (encoding == LineEncoding::Utf8) {
        Utf8LineReader destination;
        if (!destination.open(destinationPath))
            return failed(destination.failure());
        return mergeInto(destination, destinationPath, encoding, translations);
    }
    LineReader destination;
    if (!destination.open(destinationPath, encoding))
        return failed(destination.failure());
    return mergeInto(destination, destinationPath, encoding, translations);
}

MergeResult unknownEncoding(int encodingIndex)
{
    return failed(failureWithText(QStringLiteral("Unknown encoding index %1").arg(encodingIndex)));
}

MergeResult mergeText(const MergeInput& input)
{
    const auto encoding = encodingAt(input.encodingIndex);
    if (!encoding)
        return unknownEncoding(input.encodingIndex);
    TextLines translations(input.translatedText);
    return merge(input.destinationPath, *encoding, translations);
}

MergeResult mergeFile(const QString& destinationPath, int encodingIndex, const QString& translationsPath)
{
    const auto encoding = encodingAt(encodingIndex);
    if (!encoding)
        return unknownEncoding(encodingIndex);
    if (*encoding == LineEncoding::Utf8 && textListEncoding(translationsPath) == LineEncoding::Utf8) {
        Utf8LineReader translations;
        if (!translations.open(translationsPath))
            return failed(translations.failure());
        return merge(destinationPath, *encoding, translations);
    }
    LineReader translations;
    if (!translations.openTextList(translationsPath))
        return failed(translations.failure());
    return merge(destinationPath, *encoding, translations);
}

// A line longer than the memory ends the merge with a failure; the
// destination is replaced only after everything was read, so it stays as it was.
template <typename Merge>
MergeResult mergeWithinMemory(const QString& destinationPath, Merge merge)
{
    try {
        return merge();
    } catch (const std::bad_alloc&) {
        return failed(tooLargeFailure(destinationPath));
    }
}

} // namespace

MergeResult MergeTranslation(const MergeInput& input)
{
    return mergeWithinMemory(input.destinationPath, [&input] { return mergeText(input); });
}

MergeResult MergeTranslationFile(const QString& destinationPath, int encodingIndex,
                                 const QString& translationsPath)
{
    return mergeWithinMemory(destinationPath,
                             [&] { return mergeFile(destinationPath, encodingIndex, translationsPath); });
}
