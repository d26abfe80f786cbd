/*
 * Tests parseInteger on decimal and hexadecimal text: it must give an empty optional for anything
 * that is not a whole number or does not fit in 32 bits, and the value otherwise.
 */
#include "core/text/IntegerText.h"

#include <QTest>

#include <limits>

class TestIntegerText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWholeNumbers_data()
    {
        constexpr qint32 kMin = std::numeric_limits<qint32>::min();
        constexpr qint32 kMax = std::numeric_limits<qint32>::max();
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<qint32>("value");
        QTest::newRow("decimal") << "42" << true << 42;
        QTest::newRow("leading blanks and sign") << "  -7" << true << -7;
        QTest::newRow("largest") << "2147483647" << true << kMax;
        QTest::newRow("smallest") << "-2147483648" << true << kMin;
        QTest::newRow("one above the largest") << "2147483648" << false << 0;
        QTest::newRow("one below the smallest") << "-2147483649" << false << 0;
        // Hex text is read as a 32-bit pattern and then negated if signed: $FFFFFFFF is -1 and
        // -$FFFFFFFF is 1, while -$80000000 wraps back to the smallest value, since its negation
        // does not fit.
        QTest::newRow("hex pattern of -1") << "$FFFFFFFF" << true << -1;
        QTest::newRow("negated hex pattern of -1") << "-$FFFFFFFF" << true << 1;
        QTest::newRow("hex pattern of the smallest") << "0x80000000" << true << kMin;
        QTest::newRow("negated hex smallest stays the smallest") << "-$80000000" << true << kMin;
        QTest::newRow("negated hex largest") << "-x7FFFFFFF" << true << -kMax;
        QTest::newRow("hex beyond 32 bits") << "$100000000" << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        // Leading blanks are skipped; a trailing one makes the text invalid.
        QTest::newRow("trailing blank") << "1 " << false << 0;
    }

    void readsWholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(qint32, value);
        const std::optional<qint32> read = parseInteger(text);
        QCOMPARE(read.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*read, value);
    }
};

QTEST_GUILESS_MAIN(TestIntegerText)
#include "tst_integertext.moc"
