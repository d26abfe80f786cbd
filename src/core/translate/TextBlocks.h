#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A web translator takes a limited number of characters at once, so a long
// text list is handed over in blocks of whole lines.

// A run of consecutive texts of the list.
struct TextBlock
{
    qsizetype first = 0;      // index of its first text
    qsizetype count = 0;      // number of texts
    qsizetype characters = 0; // as the translator counts them: see blockCharacters
    bool tooLong = false;     // a single text longer than the limit, in a block of its own

    bool operator==(const TextBlock& other) const
    {
        return first == other.first && count == other.count && characters == other.characters
               && tooLong == other.tooLong;
    }
};

// The characters of texts pasted one a line: their lengths and one line break
// between two of them.
qsizetype blockCharacters(const QStringList& texts, qsizetype first, qsizetype count);

// Splits the texts, in order, into blocks that end at a line end and hold at
// most `limit` characters; a text longer than the limit forms a block of its
// own. No texts give no blocks; a limit of 0 or less keeps them all in one.
QList<TextBlock> splitIntoBlocks(const QStringList& texts, qsizetype limit);

// The text a block is handed over as: its texts, one a line, CR LF between them.
QString blockText(const QStringList& texts, const TextBlock& block);

// The translated lines taken for a block: as many as the block has texts.
// Lines past its end are left out; missing lines at the end keep the block's
// own source texts, so that the later blocks' lines stay on their markers.
QStringList fittedBlockLines(const QStringList& translated, const QStringList& texts, const TextBlock& block);

// The lines of a text as the merge reads them (CR LF, CR or LF; no line after
// a break at the very end).
QStringList textLines(const QString& text);

// One run of a text list through the web translator, block by block: which
// block is offered and the translated lines taken so far.
class BlockTranslation
{
public:
    // Splits the texts anew for the limit; whatever was taken is dropped.
    void start(const QStringList& texts, qsizetype limit);

    // True when the texts do not fit into one block.
    bool inBlocks() const { return m_blocks.size() > 1; }
    int blockCount() const { return int(m_blocks.size()); }
    // The offered block, from 0; equal to blockCount() once every block is taken.
    int currentBlock() const { return m_current; }
    bool allTaken() const { return m_current >= m_blocks.size(); }
    const TextBlock& current() const { return m_blocks.at(m_current); }
    QString currentText() const { return blockText(m_texts, current()); }

    // Takes the translation of the offered block when it has as many lines as
    // the block; returns false and takes nothing otherwise.
    bool take(const QString& translated);
    // Takes it whatever its line count, fitted to the block (fittedBlockLines).
    void takeFitted(const QString& translated);
    // Offers the last taken block again and drops its lines.
    void stepBack();
    // True once the translation of at least one block has been taken.
    bool anyTaken() const { return m_current > 0; }

    // True when `copied` is the whole list or one of its blocks as handed
    // over (with line breaks of any kind, breaks at the end set aside): the
    // texts themselves, not their translation.
    bool isHandedOverText(const QString& copied) const;

    // Every taken line, CR LF after each, for the merge.
    QString translatedText() const;
    // The whole text list as the extraction handed it over.
    QString wholeText() const;

private:
    QStringList m_texts;
    QList<TextBlock> m_blocks;
    int m_current = 0;
    QStringList m_taken;
};
