#include "core/translate/EarlierTranslation.h"

#include "core/files/SameFile.h"
#include "core/text/LineFile.h"
#include "core/translate/LeadingLines.h"
#include "core/translate/Marker.h"

#include <functional>

namespace {

struct LineRules
{
    int leadingLines;
    QString separator, startPrefix;
};

using KeyedLineVisitor = std::function<void(const QString& key, const LineClass&, QStringView line)>;

// Passes every line with a key to `visit`. False with the reason in `failure`
// when the file cannot be read.
bool readKeyedLines(const QString& path, LineEncoding encoding, const LineRules& rules,
                    const KeyedLineVisitor& visit, FileFailure& failure)
{
    const auto leadingLines = leadingLinesInForce(path, encoding, rules.leadingLines, failure);
    if (!leadingLines)
        return false;
    const LineRoles roles(*leadingLines, rules.separator, rules.startPrefix);
    LineKeys keys;
    LineReader reader;
    if (!reader.open(path, encoding)) {
        failure = reader.failure();
        return false;
    }
    qsizetype index = 0;
    QStringView line;
    while (reader.readLine(line)) {
        const LineClass lineClass = roles.classify(index++, line);
        if (const QString* key = keys.keyOf(line, lineClass))
            visit(*key, lineClass, line);
    }
    if (reader.hasError()) {
        failure = reader.failure();
        return false;
    }
    return true;
}

// A translation left empty, one still holding a marker (an unfinished job, or
// one that the merge would mistake for a place to fill), and one with
// characters its encoding could not decode are not carried over.
bool canBeTrusted(QStringView translation)
{
    return !translation.isEmpty() && countMarkers(translation) == 0 && !translation.contains(QChar::ReplacementCharacter);
}

} // namespace

bool EarlierTranslation::load(const EarlierFiles& files, int leadingLines, const QString& separator,
                              const QString& startPrefix, FileFailure& failure)
{
    const auto encoding = encodingAt(files.encodingIndex);
    if (!encoding) {
        failure = failureWithText(QStringLiteral("Unknown encoding index %1").arg(files.encodingIndex));
        return false;
    }
    const LineRules rules{leadingLines, separator, startPrefix};
    const bool sourceRead = readKeyedLines(
        files.sourcePath, *encoding, rules,
        [this](const QString& key, const LineClass& lineClass, QStringView line) {
            m_keys[key].lines.append({line.sliced(lineClass.headLength).toString(), QString(),
                                      lineClass.role == LineRole::Translatable, false});
        },
        failure);
    if (!sourceRead)
        return false;
    // A source named as its own translation would hand back untranslated texts.
    if (namesSameFile(files.sourcePath, files.destinationPath))
        return true;
    const bool destinationRead = readKeyedLines(
        files.destinationPath, *encoding, rules,
        [this](const QString& key, const LineClass& lineClass, QStringView line) {
            const auto earlier = m_keys.find(key);
            if (earlier == m_keys.end())
                return;
            const int occurrence = earlier->translatedLines++;
            const QStringView translation = line.sliced(lineClass.headLength);
            if (occurrence < earlier->lines.size() && canBeTrusted(translation))
                earlier->lines[occurrence].translation = translation.toString();
        },
        failure);
    if (!destinationRead)
        return false;
    // Where a key occurs more or less often in the translation than in its
    // source, the order of its lines tells nothing about which belongs to which.
    for (EarlierKey& earlier : m_keys) {
        if (earlier.translatedLines != earlier.lines.size()) {
            for (EarlierLine& earlierLine : earlier.lines)
                earlierLine.translation.clear();
        }
    }
    return true;
}

const QString* EarlierTranslation::translationFor(QStringView line, const LineClass& lineClass)
{
    const QString* key = m_newKeys.keyOf(line, lineClass);
    if (!key)
        return nullptr;
    EarlierLine* earlierLine = nullptr;
    const auto earlier = m_keys.find(*key);
    if (earlier != m_keys.end()) {
        const int occurrence = earlier->newLines++;
        if (occurrence < earlier->lines.size()) {
            earlierLine = &earlier->lines[occurrence];
            earlierLine->stillThere = true;
        }
    }
    if (lineClass.role != LineRole::Translatable)
        return nullptr;
    if (!earlierLine) {
        ++m_counts.added;
        return nullptr;
    }
    if (!earlierLine->translatable || earlierLine->text != line.sliced(lineClass.headLength)) {
        ++m_counts.changed;
        return nullptr;
    }
    if (earlierLine->translation.isEmpty()) {
        ++m_counts.unmatched;
        return nullptr;
    }
    ++m_counts.reused;
    return &earlierLine->translation;
}

ReuseCounts EarlierTranslation::counts() const
{
    ReuseCounts counts = m_counts;
    for (const EarlierKey& earlier : m_keys) {
        for (const EarlierLine& earlierLine : earlier.lines) {
            if (earlierLine.translatable && !earlierLine.stillThere)
                ++counts.gone;
        }
    }
    return counts;
}
