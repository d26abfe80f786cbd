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

using KeyedLineVisitor = std::function<void(const LineKey&, const LineClass&, QStringView line)>;

// Passes every line with a key to `visit`; `keys` has followed the whole file
// afterwards. False with the reason in `error` when the file cannot be read.
bool readKeyedLines(const QString& path, LineEncoding encoding, const LineRules& rules, LineKeys& keys,
                    const KeyedLineVisitor& visit, QString& error)
{
    const auto leadingLines = leadingLinesInForce(path, encoding, rules.leadingLines, error);
    if (!leadingLines)
        return false;
    const LineRoles roles(*leadingLines, rules.separator, rules.startPrefix);
    LineReader reader;
    if (!reader.open(path, encoding)) {
        error = reader.errorString();
        return false;
    }
    qsizetype index = 0;
    QStringView line;
    while (reader.readLine(line)) {
        const LineClass lineClass = roles.classify(index++, line);
        if (const auto key = keys.keyOf(line, lineClass))
            visit(*key, lineClass, line);
    }
    if (reader.hasError()) {
        error = reader.errorString();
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
                              const QString& startPrefix, QString& error)
{
    const auto encoding = encodingAt(files.encodingIndex);
    if (!encoding) {
        error = QStringLiteral("Unknown encoding index %1").arg(files.encodingIndex);
        return false;
    }
    const LineRules rules{leadingLines, separator, startPrefix};
    LineKeys sourceKeys;
    const bool sourceRead = readKeyedLines(
        files.sourcePath, *encoding, rules, sourceKeys,
        [this](const LineKey& key, const LineClass& lineClass, QStringView line) {
            m_sourceTexts.insert(key, {line.sliced(lineClass.headLength).toString(),
                                       lineClass.role == LineRole::Translatable, false});
        },
        error);
    if (!sourceRead)
        return false;
    // A source named as its own translation would hand back untranslated texts.
    if (namesSameFile(files.sourcePath, files.destinationPath))
        return true;
    LineKeys destinationKeys;
    const bool destinationRead = readKeyedLines(
        files.destinationPath, *encoding, rules, destinationKeys,
        [this](const LineKey& key, const LineClass& lineClass, QStringView line) {
            const QStringView translation = line.sliced(lineClass.headLength);
            if (canBeTrusted(translation))
                m_translations.insert(key, translation.toString());
        },
        error);
    if (!destinationRead)
        return false;
    // Where a key occurs more or less often in the translation than in its
    // source, the order of its lines tells nothing about which belongs to which.
    for (auto it = m_translations.begin(); it != m_translations.end();) {
        if (sourceKeys.occurrences(it.key().group) != destinationKeys.occurrences(it.key().group))
            it = m_translations.erase(it);
        else
            ++it;
    }
    return true;
}

const QString* EarlierTranslation::translationFor(QStringView line, const LineClass& lineClass)
{
    const auto key = m_newKeys.keyOf(line, lineClass);
    if (!key)
        return nullptr;
    const auto earlier = m_sourceTexts.find(*key);
    if (earlier != m_sourceTexts.end())
        earlier->stillThere = true;
    if (lineClass.role != LineRole::Translatable)
        return nullptr;
    if (earlier == m_sourceTexts.end()) {
        ++m_counts.added;
        return nullptr;
    }
    if (!earlier->translatable || earlier->text != line.sliced(lineClass.headLength)) {
        ++m_counts.changed;
        return nullptr;
    }
    const auto translation = m_translations.constFind(*key);
    if (translation == m_translations.constEnd()) {
        ++m_counts.unmatched;
        return nullptr;
    }
    ++m_counts.reused;
    return &*translation;
}

ReuseCounts EarlierTranslation::counts() const
{
    ReuseCounts counts = m_counts;
    for (const EarlierText& earlier : m_sourceTexts) {
        if (earlier.translatable && !earlier.stillThere)
            ++counts.gone;
    }
    return counts;
}
