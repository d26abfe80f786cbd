#pragma once

#include "core/files/FileFailure.h"
#include "core/translate/LineKeys.h"

#include <QHash>
#include <QList>
#include <QString>

// The files of an earlier job of the same program: its source and the
// translation made of it. Both are read in the one encoding given.
struct EarlierFiles
{
    QString sourcePath, destinationPath;
    int encodingIndex = 0; // position in the encoding table, see encodingItemTexts()
};

// What became of the texts of a new release. Every text of the new source is
// reused, changed, added or unmatched; only reused texts go without a marker.
struct ReuseCounts
{
    int reused = 0;    // unchanged texts that take the earlier translation
    int changed = 0;   // texts whose key had another text (or a number) before
    int added = 0;     // texts whose key the earlier source did not have
    int gone = 0;      // earlier texts whose key the new source no longer has
    int unmatched = 0; // unchanged texts without a trustworthy earlier translation

    int markers() const { return changed + added + unmatched; }
};

// Carries an earlier translation over to a new release of a language file.
// Lines are matched by key (section and head; a repeated key in order of
// appearance), never by position, and an earlier translation is taken only
// when the earlier source had the very same text under that key and the
// translation can be trusted: the earlier destination has the key as often as
// the earlier source, and its text is not empty and holds no marker or
// undecodable character; a source given as its own translation has none that
// can be trusted. Both files are read whole at load(), so the new destination
// may replace them afterwards; they are only read.
class EarlierTranslation
{
public:
    // Reads both earlier files with the rules of the new source. False with
    // the reason in `failure` when one cannot be read.
    bool load(const EarlierFiles& files, int leadingLines, const QString& separator, const QString& startPrefix,
              FileFailure& failure);

    // To be called for every line of the new source, in order. The earlier
    // translation of a translatable line whose text is unchanged, or nullptr
    // where the line needs a marker.
    const QString* translationFor(QStringView line, const LineClass& lineClass);

    // The counts, complete once every line of the new source was passed.
    ReuseCounts counts() const;

private:
    struct EarlierLine
    {
        QString text;
        QString translation; // empty when there is none to trust
        bool translatable = false;
        bool stillThere = false; // the new source has this occurrence of the key
    };
    // The lines of one key in the earlier source, in order.
    struct EarlierKey
    {
        QList<EarlierLine> lines;
        int translatedLines = 0; // lines with the key in the earlier destination
        int newLines = 0;        // lines with the key in the new source so far
    };

    QHash<QString, EarlierKey> m_keys;
    LineKeys m_newKeys;
    ReuseCounts m_counts;
};
