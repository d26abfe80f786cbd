#pragma once

#include "core/translate/CheckRules.h"
#include "core/translate/LineKeys.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// Pairs each line of a translation with the line of its source that has the
// same key (section and head, as LineKeys names them, the head as
// CheckRules compares it; a repeated key in order of appearance), never by
// position: real translations leave out,
// add and reorder lines. The lines of the translation are passed in order.
//
// While every line so far has the key of the source line of the same number
// (as after an extraction) no index is built; at the first line that does
// not, the whole source is read into one, once.
class KeyPairing
{
public:
    using SourceLine = std::function<QString(qsizetype index)>;

    // What pair() gives for a line without a source line to pair with.
    static constexpr qsizetype kNoKey = -1;    // a line without a key and not a section line
    static constexpr qsizetype kSection = -2;  // a section line
    static constexpr qsizetype kUnpaired = -3; // a key (or an occurrence of it) the source lacks

    // The source is read through `sourceLine`, lines 0 to `sourceLines` - 1,
    // and must not change while the pairing is used.
    KeyPairing(const CheckRules& rules, SourceLine sourceLine, qsizetype sourceLines);

    // The source line (from 0) paired with line `index` of the translation,
    // or one of the values above. To be called for every line from 0 on, in
    // order, since the pairing was made or restarted.
    qsizetype pair(qsizetype index, QStringView line);

    // Forgets the lines passed, so that the next pair() is for line 0.
    void restart();

    // Whether line `index`, edited, still has the pair `pairBefore` that
    // pair() gave it, without passing the lines again: it has the same key as
    // before, or it had none and has none and is no section line.
    bool keepsPair(qsizetype index, QStringView editedLine, qsizetype pairBefore) const;

    // The source lines with a key that no line of the translation took, in
    // order; once every line of the translation was passed.
    QList<qsizetype> unpairedSourceLines() const;

private:
    // The lines of one key in the source, and how many lines of the
    // translation with that key were passed.
    struct SourceKey
    {
        qsizetype firstLine = -1;
        QList<qsizetype> laterLines; // of a repeated key; most keys occur once
        qsizetype passed = 0;

        void add(qsizetype line)
        {
            if (firstLine < 0)
                firstLine = line;
            else
                laterLines.append(line);
        }
        qsizetype count() const { return 1 + laterLines.size(); }
        qsizetype line(qsizetype occurrence) const
        {
            return occurrence == 0 ? firstLine : laterLines.at(occurrence - 1);
        }
    };

    const QString* keyOf(LineKeys& keys, qsizetype index, QStringView line, LineClass& lineClass) const;
    bool followsSource(qsizetype index, const QString* key);
    void indexSource(qsizetype passedLines);

    CheckRules m_rules;
    SourceLine m_sourceLine;
    qsizetype m_sourceLines;
    LineKeys m_keys;       // of the translation
    LineKeys m_sourceKeys; // of the source, while the two follow each other
    qsizetype m_passed = 0;
    bool m_followsSource = true;
    QHash<QString, SourceKey> m_index; // by key, once the files went apart
};
