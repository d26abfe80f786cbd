/*
 * Splits a list of texts into blocks small enough for a translation service, and puts the
 * translated blocks back together. A block is a run of texts, sent as one text joined by CR LF.
 * BlockTranslation holds the texts, their blocks, the index of the next block and the lines taken
 * so far; start must come first, then take or takeFitted accept the blocks in order.
 */
#include "core/translate/TextBlocks.h"

#include "core/text/LineFile.h"

namespace {

// Lines, each followed by CR LF, as the extraction hands a text list over.
QString linesWithBreaks(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text.append(line).append(u"\r\n");
    return text;
}

// The lines without the empty ones at the end: a copy may end with a break or two more.
QStringList withoutTrailingEmptyLines(QStringList lines)
{
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

qsizetype blockCharacters(const QStringList& texts, qsizetype first, qsizetype count)
{
    if (count <= 0)
        return 0;
    // Joined texts have count - 1 breaks between them, each counted as one character: "ab" and
    // "cde" make 6.
    qsizetype characters = count - 1;
    for (qsizetype index = first; index < first + count; ++index)
        characters += texts.at(index).size();
    return characters;
}

QList<TextBlock> splitIntoBlocks(const QStringList& texts, qsizetype limit)
{
    QList<TextBlock> blocks;
    if (texts.isEmpty())
        return blocks;
    if (limit <= 0) {
        blocks.append({0, texts.size(), blockCharacters(texts, 0, texts.size()), false});
        return blocks;
    }
    TextBlock current;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        const qsizetype length = texts.at(index).size();
        // A text that alone exceeds the limit is closed off in a block of its own, with its last
        // field true, after the block under way; the next block starts after it.
        if (length > limit) {
            if (current.count > 0)
                blocks.append(current);
            blocks.append({index, 1, length, true});
            current = TextBlock{index + 1, 0, 0, false};
            continue;
        }
        // A further text costs its length and the line break before it.
        const qsizetype added = current.count == 0 ? length : length + 1;
        // With a limit of 10, "abcd" and "efgh" make 9; "ij" would add 3 and reach 12, so it
        // starts a new block.
        if (current.count > 0 && current.characters + added > limit) {
            blocks.append(current);
            current = TextBlock{index, 1, length, false};
            continue;
        }
        ++current.count;
        current.characters += added;
    }
    if (current.count > 0)
        blocks.append(current);
    return blocks;
}

QString blockText(const QStringList& texts, const TextBlock& block)
{
    return texts.mid(block.first, block.count).join(QStringLiteral("\r\n"));
}

QStringList fittedBlockLines(const QStringList& translated, const QStringList& texts, const TextBlock& block)
{
    // A translation with fewer lines than the block is filled up with the block's source texts;
    // lines beyond the block's count are dropped.
    QStringList lines = translated.mid(0, block.count);
    for (qsizetype index = lines.size(); index < block.count; ++index)
        lines.append(texts.at(block.first + index));
    return lines;
}

QStringList textLines(const QString& text)
{
    QStringList lines;
    TextLines source(text);
    QStringView line;
    while (source.readLine(line))
        lines.append(line.toString());
    return lines;
}

void BlockTranslation::start(const QStringList& texts, qsizetype limit)
{
    m_texts = texts;
    m_blocks = splitIntoBlocks(texts, limit);
    m_current = 0;
    m_taken.clear();
}

bool BlockTranslation::take(const QString& translated)
{
    const QStringList lines = textLines(translated);
    // When the line count differs from the block's, nothing is taken and nothing advances, since
    // the lines could no longer be matched to their texts.
    if (allTaken() || lines.size() != current().count)
        return false;
    m_taken.append(lines);
    ++m_current;
    return true;
}

void BlockTranslation::takeFitted(const QString& translated)
{
    if (allTaken())
        return;
    m_taken.append(fittedBlockLines(textLines(translated), m_texts, current()));
    ++m_current;
}

void BlockTranslation::stepBack()
{
    if (m_current == 0)
        return;
    --m_current;
    // Each block taken adds exactly its own count of lines, so cutting the taken lines back to the
    // block's first index removes only that block.
    m_taken.resize(current().first);
}

QString BlockTranslation::translatedText() const
{
    return linesWithBreaks(m_taken);
}

QString BlockTranslation::wholeText() const
{
    return linesWithBreaks(m_texts);
}

bool BlockTranslation::isHandedOverText(const QString& copied) const
{
    const QStringList lines = withoutTrailingEmptyLines(textLines(copied));
    if (lines.isEmpty())
        return false;
    // A copy counts as handed over when it matches the whole list or any single block.
    if (lines == withoutTrailingEmptyLines(m_texts))
        return true;
    for (const TextBlock& block : m_blocks) {
        if (lines == withoutTrailingEmptyLines(m_texts.mid(block.first, block.count)))
            return true;
    }
    return false;
}
