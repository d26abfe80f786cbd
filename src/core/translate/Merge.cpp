#include "core/translate/Merge.h"

#include "core/text/LineFile.h"
#include "core/translate/Marker.h"

namespace {

MergeResult failure(const QString& error)
{
    MergeResult result;
    result.error = error;
    return result;
}

// One pass over the destination: every line is read, counted, searched at
// most once and written once.
class MarkerMerge
{
public:
    MarkerMerge(LineReader& destination, LineWriter& output) : m_destination(destination), m_output(output) {}

    // Puts `translation` in the place of the next marker, if the search may go on.
    void place(QStringView translation)
    {
        ++m_result.translatedLines;
        if (m_searchEnded)
            return;
        QStringView line;
        while (m_destination.readLine(line)) {
            const bool found = copyLine(line, &translation);
            if (m_destination.atEnd())
                break; // the last line ends the search, found or not
            if (found) {
                m_marker.next();
                return;
            }
        }
        m_searchEnded = true;
    }

    MergeResult finish()
    {
        QStringView line;
        if (!m_searchEnded) {
            while (m_destination.readLine(line))
                copyLine(line, nullptr);
        }
        m_result.ok = true;
        return m_result;
    }

private:
    // Writes the line, with the current marker replaced by the translation
    // where one is given and the line holds the marker; returns whether it did.
    bool copyLine(QStringView line, const QStringView* translation)
    {
        const int markers = countMarkers(line);
        m_result.markerCount += markers;
        const qsizetype at = translation && markers > 0 ? findMarker(line, m_marker) : -1;
        if (at < 0) {
            m_result.markersLeft += markers;
            m_output.writeLine(line);
            return false;
        }
        const QStringView before = line.first(at);
        const QStringView after = line.sliced(at + m_marker.text().size());
        m_result.markersLeft += countMarkers(before) + countMarkers(after);
        ++m_result.markersReplaced;
        m_output.write(before);
        m_output.write(*translation);
        m_output.writeLine(after);
        return true;
    }

    LineReader& m_destination;
    LineWriter& m_output;
    Marker m_marker;
    MergeResult m_result;
    bool m_searchEnded = false;
};

// The destination is replaced only when everything was read and written, so
// a failure leaves it as it was.
MergeResult merge(const QString& destinationPath, int encodingIndex, LineSource& translations,
                  const LineReader* translationsFile)
{
    const auto encoding = encodingAt(encodingIndex);
    if (!encoding)
        return failure(QStringLiteral("Unknown encoding index %1").arg(encodingIndex));
    LineReader destination;
    if (!destination.open(destinationPath, *encoding))
        return failure(destination.errorString());
    LineWriter output;
    if (!output.open(destinationPath, *encoding))
        return failure(output.errorString());

    MarkerMerge markerMerge(destination, output);
    QStringView translation;
    while (translations.readLine(translation))
        markerMerge.place(translation);
    const MergeResult result = markerMerge.finish();
    if (translationsFile && translationsFile->hasError())
        return failure(translationsFile->errorString());
    if (destination.hasError())
        return failure(destination.errorString());
    destination.close();
    // With no marker replaced the file would only be written back as it was.
    if (result.markersReplaced > 0 && !output.commit())
        return failure(output.errorString());
    return result;
}

} // namespace

MergeResult MergeTranslation(const MergeInput& input)
{
    TextLines translations(input.translatedText);
    return merge(input.destinationPath, input.encodingIndex, translations, nullptr);
}

MergeResult MergeTranslationFile(const QString& destinationPath, int encodingIndex,
                                 const QString& translationsPath)
{
    LineReader translations;
    if (!translations.openTextList(translationsPath))
        return failure(translations.errorString());
    return merge(destinationPath, encodingIndex, translations, &translations);
}
