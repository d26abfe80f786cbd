#include "core/translate/KeyPairing.h"

#include <algorithm>

KeyPairing::KeyPairing(const CheckRules& rules, SourceLine sourceLine, qsizetype sourceLines)
    : m_rules(rules), m_sourceLine(std::move(sourceLine)), m_sourceLines(sourceLines)
{
}

// Classifies line `index` into `lineClass` and names it by its key, as
// `keys` follows the lines of its file; nullptr for a line without a key.
const QString* KeyPairing::keyOf(LineKeys& keys, qsizetype index, QStringView line, LineClass& lineClass) const
{
    lineClass = m_rules.classify(index, line);
    if (lineClass.headLength == 0 || m_rules.format() == TextFormat::Plain)
        return keys.keyOf(line, lineClass);
    const QString head = m_rules.comparableHead(line, lineClass);
    return keys.keyOf(head, {lineClass.role, head.size()});
}

qsizetype KeyPairing::pair(qsizetype index, QStringView line)
{
    LineClass lineClass;
    const QString* key = keyOf(m_keys, index, line, lineClass);
    m_passed = index + 1;
    if (m_followsSource && !followsSource(index, key))
        indexSource(index);
    if (!key)
        return LineKeys::startsSection(line, lineClass) ? kSection : kNoKey;
    if (m_followsSource)
        return index;
    const auto found = m_index.find(*key);
    if (found == m_index.end())
        return kUnpaired;
    const qsizetype occurrence = found->passed++;
    return occurrence < found->count() ? found->line(occurrence) : kUnpaired;
}

// Whether line `index` has the key of the source line of the same number, or
// both have none.
bool KeyPairing::followsSource(qsizetype index, const QString* key)
{
    const QString* sourceKey = nullptr;
    if (index < m_sourceLines) {
        LineClass sourceClass;
        sourceKey = keyOf(m_sourceKeys, index, m_sourceLine(index), sourceClass);
    }
    if (!key || !sourceKey)
        return !key && !sourceKey;
    return *key == *sourceKey;
}

// Reads every key of the source. The lines of the translation above
// `passedLines` had the keys of the source lines of the same numbers, so
// those occurrences count as passed.
void KeyPairing::indexSource(qsizetype passedLines)
{
    LineKeys keys;
    for (qsizetype index = 0; index < m_sourceLines; ++index) {
        LineClass lineClass;
        if (const QString* key = keyOf(keys, index, m_sourceLine(index), lineClass)) {
            SourceKey& sourceKey = m_index[*key];
            sourceKey.add(index);
            if (index < passedLines)
                ++sourceKey.passed;
        }
    }
    m_followsSource = false;
}

void KeyPairing::restart()
{
    m_keys = LineKeys();
    m_sourceKeys = LineKeys();
    m_passed = 0;
    for (SourceKey& sourceKey : m_index)
        sourceKey.passed = 0;
}

bool KeyPairing::keepsPair(qsizetype index, QStringView editedLine, qsizetype pairBefore) const
{
    const LineClass lineClass = m_rules.classify(index, editedLine);
    const bool hasKey = lineClass.headLength > 0;
    if (pairBefore == kNoKey)
        return !hasKey && !LineKeys::startsSection(editedLine, lineClass);
    if (pairBefore < 0 || !hasKey)
        return false;
    // The section is that of the lines above, which the edit left as they were.
    const QString sourceLine = m_sourceLine(pairBefore);
    return m_rules.comparableHead(editedLine, lineClass)
           == m_rules.comparableHead(sourceLine, m_rules.classify(pairBefore, sourceLine));
}

QList<qsizetype> KeyPairing::unpairedSourceLines() const
{
    QList<qsizetype> lines;
    if (m_followsSource) {
        // The lines passed took the keys of the source lines of the same numbers.
        for (qsizetype index = m_passed; index < m_sourceLines; ++index) {
            if (m_rules.classify(index, m_sourceLine(index)).headLength > 0)
                lines.append(index);
        }
        return lines;
    }
    for (const SourceKey& sourceKey : m_index) {
        for (qsizetype occurrence = sourceKey.passed; occurrence < sourceKey.count(); ++occurrence)
            lines.append(sourceKey.line(occurrence));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}
