/*
 * Tests the splitting of a list of texts into blocks whose joined length stays within a character
 * limit, counting each line break as one character, and the BlockTranslation run that offers those
 * blocks one at a time and takes translated lines back. The data-driven test compares block
 * layouts written as short strings and then checks the invariants: blocks cover every text once,
 * in order, and their stored character counts agree with blockCharacters() and blockText(). The
 * run tests follow the calling order start(), currentText(), take() or takeFitted(), and
 * stepBack(). They also show that start() drops all earlier state and that isHandedOverText()
 * recognises source text whatever its line breaks.
 */
#include "core/translate/TextBlocks.h"

#include <QTest>

namespace {

// Blocks written as "first+count" for short table rows, with "!" for a text over the limit.
QStringList described(const QList<TextBlock>& blocks)
{
    QStringList parts;
    for (const TextBlock& block : blocks)
        parts.append(QStringLiteral("%1+%2%3").arg(block.first).arg(block.count).arg(QLatin1String(block.tooLong ? "!" : "")));
    return parts;
}

} // namespace

class TestTextBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsAtLineEndsWithinTheLimit_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("blocks");
        const QStringList fourOfFive{"aaaa", "bbbb", "cccc", "dddd"}; // 4 characters each
        QTest::newRow("no texts") << QStringList() << 10 << QStringList();
        // Four texts of 4 characters plus three breaks make 16 + 3 = 19, exactly the limit, so one
        // block holds all.
        QTest::newRow("all fit") << fourOfFive << 19 << QStringList{"0+4"};
        // Two texts and the line break between them: 9 characters.
        QTest::newRow("one short of all") << fourOfFive << 18 << QStringList{"0+3", "3+1"};
        // Two texts take 4 + 1 + 4 = 9, which fits exactly; a third would need 14.
        QTest::newRow("exactly two a block") << fourOfFive << 9 << QStringList{"0+2", "2+2"};
        // Two texts would need 9, one over 8, so every text stands alone.
        QTest::newRow("the break does not fit") << fourOfFive << 8 << QStringList{"0+1", "1+1", "2+1", "3+1"};
        // "abcde" alone is exactly 5 and fits without the flag, while joining it to "ab" would
        // need 8; "c" cannot join it either, since that needs 7.
        QTest::newRow("a text as long as the limit") << QStringList{"ab", "abcde", "c"} << 5
                                                     << QStringList{"0+1", "1+1", "2+1"};
        // "abcdefg" has 7 characters, over 5, so it is flagged and gets its own block; "a" and "b"
        // need 3, as do "c" and "d".
        QTest::newRow("a text over the limit stands alone")
            << QStringList{"a", "b", "abcdefg", "c", "d"} << 5 << QStringList{"0+2", "2+1!", "3+2"};
        QTest::newRow("over the limit first and last")
            << QStringList{"abcdef", "a", "abcdef"} << 5 << QStringList{"0+1!", "1+1", "2+1!"};
        // Three empty texts still need their two breaks, 0 + 1 + 0 + 1 + 0 = 2; a fourth would
        // need 3.
        QTest::newRow("empty texts count their break") << QStringList{"", "", "", ""} << 2
                                                       << QStringList{"0+3", "3+1"};
        // A limit of 0 puts everything in one block, and the loop below skips the limit check for
        // it.
        QTest::newRow("no limit") << fourOfFive << 0 << QStringList{"0+4"};
    }

    void splitsAtLineEndsWithinTheLimit()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, limit);
        QFETCH(QStringList, blocks);
        // The expected layout is compared first, so that a failure shows all blocks at once.
        const QList<TextBlock> split = splitIntoBlocks(texts, limit);
        QCOMPARE(described(split), blocks);
        // Every text in exactly one block, in order; each block's count is what it holds.
        qsizetype next = 0;
        for (const TextBlock& block : split) {
            QCOMPARE(block.first, next);
            next += block.count;
            QCOMPARE(block.characters, blockCharacters(texts, block.first, block.count));
            // The block text joins count texts with count - 1 CR LF pairs of two characters each,
            // so subtracting count - 1 counts each break once: "one\r\ntwo" is 8 long, minus 1
            // gives 7.
            QCOMPARE(block.characters, blockText(texts, block).size() - (block.count - 1)); // CR LF counts once
            // A flagged block and a run without a limit are exempt from the limit.
            if (!block.tooLong && limit > 0)
                QVERIFY(block.characters <= limit);
        }
        QCOMPARE(next, texts.size());
    }

    void takenBlocksGiveTheLinesInOrder()
    {
        const QStringList texts{"one", "two", "three", "four", "five"};
        BlockTranslation run;
        // "three" is 5, and joining "four" to it would need 10, so the blocks are {one, two},
        // {three}, {four} and {five}.
        run.start(texts, 8); // "one", "two" and their break are 7 characters; "four" and "five" 9
        QVERIFY(run.inBlocks());
        QCOMPARE(run.blockCount(), 4);
        QCOMPARE(run.currentText(), QStringLiteral("one\r\ntwo"));
        // A trailing break after the last line is accepted, and the two lines fill the two texts
        // of the block.
        QVERIFY(run.take(QStringLiteral("eins\r\nzwei\r\n")));
        QCOMPARE(run.currentText(), QStringLiteral("three"));
        // A line short: nothing is taken and the block stays offered.
        QVERIFY(!run.take(QString()));
        // Two lines for a one-text block are refused as well.
        QVERIFY(!run.take(QStringLiteral("drei\nvier")));
        QCOMPARE(run.currentBlock(), 1);
        QVERIFY(run.take(QStringLiteral("drei")));
        // A trailing LF is accepted too; the lines are stored with CR LF, as the translated text
        // below shows.
        QVERIFY(run.take(QStringLiteral("vier\n")));
        QVERIFY(run.take(QStringLiteral("fünf")));
        QVERIFY(run.allTaken());
        // Once every block has been taken, take() refuses further input.
        QVERIFY(!run.take(QStringLiteral("more")));
        // Each taken line, the last included, ends in CR LF.
        QCOMPARE(run.translatedText(), QStringLiteral("eins\r\nzwei\r\ndrei\r\nvier\r\nfünf\r\n"));

        // Back from the end: the last block is offered again and its lines dropped.
        run.stepBack();
        QCOMPARE(run.currentText(), QStringLiteral("five"));
        QCOMPARE(run.translatedText(), QStringLiteral("eins\r\nzwei\r\ndrei\r\nvier\r\n"));
    }

    void acceptedBlocksKeepTheLaterLinesInPlace_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("taken");
        // The block {one, two} needs two lines: a missing second line is filled from the source
        // text "two".
        QTest::newRow("a line short") << "eins" << "eins\r\ntwo\r\n";
        // Lines beyond the block's count are dropped, so "Title" is lost.
        QTest::newRow("a line over") << "eins\nzwei\nTitle" << "eins\r\nzwei\r\n";
        // An empty clipboard keeps both source lines as they are.
        QTest::newRow("empty clipboard") << "" << "one\r\ntwo\r\n";
    }

    void acceptedBlocksKeepTheLaterLinesInPlace()
    {
        QFETCH(QString, copied);
        QFETCH(QString, taken);
        BlockTranslation run;
        // With 7, "one\r\ntwo" counts 3 + 1 + 3 = 7 and fits; "three" forms the second block.
        run.start({"one", "two", "three"}, 7);
        // None of the rows gives exactly two lines, so take() refuses each, and takeFitted() is
        // the only way past the block.
        QVERIFY(!run.take(copied));
        // takeFitted() moves on to the next block, so the following take() fills "three".
        run.takeFitted(copied);
        QVERIFY(run.take(QStringLiteral("drei")));
        QCOMPARE(run.translatedText(), taken + QStringLiteral("drei\r\n"));
    }

    // A clipboard that still holds what was handed over is no translation,
    // however its line breaks were changed on the way.
    void recognisesTheHandedOverTexts_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("whole list as handed over") << "one\r\ntwo\r\nthree\r\n" << true;
        QTest::newRow("whole list, LF") << "one\ntwo\nthree" << true;
        // Trailing breaks are tolerated even when doubled, whereas a leading blank line (a later
        // row) makes the text no longer match.
        QTest::newRow("whole list, CR, two breaks at the end") << "one\rtwo\rthree\r\r" << true;
        // A single block counts as handed over, here the first of the two.
        QTest::newRow("first block") << "one\r\ntwo" << true;
        QTest::newRow("last block with a break") << "three\n" << true;
        QTest::newRow("translated block") << "eins\r\nzwei" << false;
        QTest::newRow("part of a block") << "one" << false;
        QTest::newRow("one text changed") << "one\ntwo\ndrei" << false;
        QTest::newRow("whole list after a title") << "Title\none\ntwo\nthree" << false;
        QTest::newRow("blank line before") << "\none\ntwo" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("breaks only") << "\r\n\r\n" << false;
    }

    void recognisesTheHandedOverTexts()
    {
        QFETCH(QString, copied);
        QFETCH(bool, handedOver);
        BlockTranslation run;
        run.start({"one", "two", "three"}, 7);
        // Two blocks: {one, two}, and {three}.
        QCOMPARE(run.blockCount(), 2);
        QCOMPARE(run.isHandedOverText(copied), handedOver);
    }

    void startingAgainDropsWhatWasTaken()
    {
        BlockTranslation run;
        // With 3, "one" and "two" each fit but together need 7, so they form two blocks.
        run.start({"one", "two"}, 3);
        QVERIFY(run.take(QStringLiteral("eins")));
        // With 100 both texts fit in a single block, and for that run inBlocks() reports false.
        run.start({"one", "two"}, 100);
        QVERIFY(!run.inBlocks());
        QCOMPARE(run.currentBlock(), 0);
        QCOMPARE(run.translatedText(), QString());
        // The whole text ends every text in CR LF.
        QCOMPARE(run.wholeText(), QStringLiteral("one\r\ntwo\r\n"));
    }
};

// The test needs no application object, so it runs without one.
QTEST_APPLESS_MAIN(TestTextBlocks)
#include "tst_textblocks.moc"
