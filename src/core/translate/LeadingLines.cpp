#include "core/translate/LeadingLines.h"

#include "core/text/LineFile.h"

namespace {

// Counts the lines of a file up to `limit`, enough to tell whether it has more
// than the leading lines. Nothing when the file cannot be read.
std::optional<qsizetype> countLinesUpTo(const QString& path, LineEncoding encoding, qsizetype limit,
                                        FileFailure& failure)
{
    LineReader reader;
    if (!reader.open(path, encoding)) {
        failure = reader.failure();
        return std::nullopt;
    }
    qsizetype count = 0;
    QStringView line;
    while (count < limit && reader.readLine(line))
        ++count;
    if (reader.hasError()) {
        failure = reader.failure();
        return std::nullopt;
    }
    return count;
}

} // namespace

std::optional<qsizetype> leadingLinesInForce(const QString& path, LineEncoding encoding, qsizetype requested,
                                             FileFailure& failure)
{
    if (requested <= 0)
        return 0;
    const auto lines = countLinesUpTo(path, encoding, requested + 1, failure);
    if (!lines)
        return std::nullopt;
    return *lines <= requested ? 0 : requested;
}
