/*
 * Checks two classifiers used on translation files. NumberTest decides whether a text reads as a
 * number in a locale's format. LineRoles gives each line a role and the length of its head from
 * the line's index, a count of leading lines, a start prefix and a key/text separator. Most cases
 * run both on a QString and on the UTF-8 bytes of the same text, and the two paths must agree. The
 * German default locale set in initTestCase must be in force for the number rows, which are
 * written with a decimal comma; cleanupTestCase sets the C locale back.
 */
#include "core/text/IntegerText.h"
#include "core/translate/LineRoles.h"

#include <QTest>

// Registers LineRole with Qt's meta-type system so that QTest::addColumn<LineRole> and QFETCH can
// carry it through data rows.
Q_DECLARE_METATYPE(LineRole)

class TestLineRoles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The user's number format is the program's default locale; here a German one.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // Puts the C locale back so that the German default does not reach code run after this class.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // The rows follow the German format set in initTestCase: the comma is the decimal separator,
    // and the point is rejected as both decimal and group separator. Hex takes a "$", "x", "X",
    // "0x" or "0X" prefix and must fit in 32 bits. Leading blanks are allowed, but inner blanks
    // and trailing letters are not.
    void readsNumbersInTheUsersFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("decimal") << "12" << true;
        QTest::newRow("leading blanks") << "  12" << true;
        QTest::newRow("signs") << "-7" << true;
        QTest::newRow("plus") << "+7" << true;
        QTest::newRow("$ hex") << "$FF" << true;
        QTest::newRow("$ hex, 4 digits") << "$0409" << true;
        QTest::newRow("x hex") << "xff" << true;
        QTest::newRow("X hex") << "X1A" << true;
        QTest::newRow("0x hex") << "0x1F" << true;
        QTest::newRow("0X hex") << "0XFF" << true;
        QTest::newRow("32-bit hex") << "$FFFFFFFF" << true;
        // Nine hex digits make 33 bits, one more than "$FFFFFFFF", so the text fails even though
        // every character is a hex digit.
        QTest::newRow("hex beyond 32 bits") << "$1FFFFFFFF" << false;
        QTest::newRow("largest int") << "2147483647" << true;
        QTest::newRow("decimal comma") << "1,5" << true;
        // A decimal comma needs no digit before it, but it needs digits after it.
        QTest::newRow("comma without leading digit") << ",5" << true;
        QTest::newRow("exponent") << "-1,5e3" << true;
        QTest::newRow("exponent with sign") << "1,5E-3" << true;
        QTest::newRow("point is not the decimal separator") << "1.5" << false;
        // Group separators are refused even though the point is the German group separator.
        QTest::newRow("no group separators") << "1.234,5" << false;
        QTest::newRow("trailing letter") << "12a" << false;
        // Hex letters without one of the hex prefixes form a word, not a number.
        QTest::newRow("hex letters without digit") << "Add" << false;
        QTest::newRow("word") << "OK" << false;
        QTest::newRow("blank inside") << "1 2" << false;
        QTest::newRow("lone $") << "$" << false;
        QTest::newRow("lone 0x") << "0x" << false;
        QTest::newRow("lone exponent") << "1e" << false;
        QTest::newRow("inf is a word") << "inf" << false;
        QTest::newRow("nan is a word") << "nan" << false;
        // Two decimal commas make a version string, which is rejected.
        QTest::newRow("version") << "1,2,3" << false;
        QTest::newRow("percent") << "50%" << false;
        QTest::newRow("blank text") << " " << false;
    }

    void readsNumbersInTheUsersFormat()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        // QLocale() is the default locale, so every call here sees the German format set in
        // initTestCase.
        QCOMPARE(NumberTest(QLocale()).isNumber(text), number);
    }

    // The test on UTF-8 bytes gives what the test on the decoded text gives.
    void readsNumbersInUtf8AsInText_data()
    {
        // Reuses every row above, so the byte path is held to the same expectations as the text
        // path.
        readsNumbersInTheUsersFormat_data();
        // U+FEFF before the digits is neither a blank nor a digit, so the byte path must reject it
        // rather than strip it as a byte order mark.
        QTest::newRow("mark before digits") << QStringLiteral("\uFEFF12") << false;
    }

    void readsNumbersInUtf8AsInText()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        // toUtf8 selects the byte overload of isNumber, which must match the value each row gives
        // for the text.
        QCOMPARE(NumberTest(QLocale()).isNumber(text.toUtf8()), number);
    }

    // A format whose minus sign and exponent are not ASCII (Swedish: U+2212, "×10^").
    void readsNonAsciiSignsInUtf8AsInText_data()
    {
        // The locale here is Swedish, whose minus sign and exponent contain characters that take
        // more than one byte in UTF-8.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        // U+2212 takes three bytes in UTF-8, so the byte path must match the whole sequence as the
        // sign. A single-byte comparison would not find it.
        QTest::newRow("minus sign") << QStringLiteral("\u22121,5") << true;
        QTest::newRow("minus sign alone") << QStringLiteral("\u2212") << false;
        // U+00D7 only starts the locale's exponent, so on its own it is a stray letter and the
        // text is rejected.
        QTest::newRow("other letter") << QStringLiteral("1,5\u00D7") << false;
        QTest::newRow("word") << QStringLiteral("\u00C5r") << false;
    }

    void readsNonAsciiSignsInUtf8AsInText()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        // The locale is passed in directly, so the German default from initTestCase plays no part
        // here.
        const NumberTest swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
        QCOMPARE(swedish.isNumber(text), number);
        // For each row, both overloads must give the same answer.
        QCOMPARE(swedish.isNumber(text.toUtf8()), number);
    }

    // With the system's own format the test converts with a locale of the same
    // name and symbols, which reads every text as the system's locale reads it.
    void readsNumbersAsTheSystemsOwnConversion()
    {
        // The system locale differs between machines, so the expected values are worked out at run
        // time, not written in rows.
        const QLocale system = QLocale::system();
        QLocale strict = system;
        strict.setNumberOptions(QLocale::RejectGroupSeparator);
        const NumberTest test(system);
        // Mixes texts the system locale writes itself with both point and comma forms. Whichever
        // separator the machine uses, some texts convert and some do not.
        const QStringList texts = {system.toString(1.5),          system.toString(-2.25),
                                   system.toString(12345.5, 'f', 1), system.toString(1.5e7, 'e'),
                                   QStringLiteral("1.5"),          QStringLiteral("1,5"),
                                   QStringLiteral("1.234,5"),      QStringLiteral("1,234.5")};
        for (const QString& text : texts) {
            bool converted = false;
            strict.toDouble(text, &converted);
            // A text counts as a number when the strict locale reads it as a double or
            // parseInteger reads it as an integer. NumberTest must agree for every text, and a
            // failure names the text.
            QVERIFY2(test.isNumber(text) == (converted || parseInteger(text).has_value()), qPrintable(text));
        }
        // Stops the loop from passing with every text rejected: the system's own rendering of 1.5
        // must be accepted.
        QVERIFY(test.isNumber(system.toString(1.5)));
    }

    // In the US English format the roles swap: the point is the decimal separator, and a comma
    // fails both as decimal and as group separator.
    void readsTheDecimalPointInAnEnglishFormat()
    {
        const NumberTest english(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(english.isNumber(u"1.5"));
        QVERIFY(!english.isNumber(u"1,5"));
        QVERIFY(!english.isNumber(u"1,234.5"));
    }

    // Each row gives the settings, the line's index and text, and the expected role. The text
    // column is the part after the head, checked only for roles that carry a text.
    void givesEachLineItsRole_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("leadingLines");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::addColumn<LineRole>("role");
        QTest::addColumn<QString>("text"); // of a line with a separator

        const QString eq = QStringLiteral("=");
        // The key may equal or contain the text; neither affects where the split falls.
        QTest::newRow("key equal to text") << eq << "" << 0 << 0 << "OK=OK" << LineRole::Translatable << "OK";
        QTest::newRow("text inside the key") << eq << "" << 0 << 0 << "btnCancel=Cancel" << LineRole::Translatable
                                             << "Cancel";
        // Blanks around the separator are not trimmed: the head ends right after "=", so the text
        // keeps " Open".
        QTest::newRow("blanks stay with head and text") << eq << "" << 0 << 0 << "Caption = Open"
                                                        << LineRole::Translatable << " Open";
        // The split falls at the first separator, and any later one stays in the text.
        QTest::newRow("separator inside the text") << eq << "" << 0 << 0 << "a=b=c" << LineRole::Translatable
                                                   << "b=c";
        QTest::newRow("two-character separator") << "::" << "" << 0 << 0 << "k::v" << LineRole::Translatable << ":v";
        // "k:v" holds only half of "::", so no separator is found and the line is Plain.
        QTest::newRow("half a two-character separator") << "::" << "" << 0 << 0 << "k:v" << LineRole::Plain << "";
        // The prefix "#" does not match, blanks padding the key stay in the head, and later colons
        // stay in the text.
        QTest::newRow("colon, padded key") << ":" << "#" << 0 << 0 << "STR_NULL      :{BLACK}Foo: {STRING}"
                                           << LineRole::Translatable << "{BLACK}Foo: {STRING}";
        // Nothing after the separator gives EmptyText, while one blank (next row) already counts
        // as a translatable text.
        QTest::newRow("empty text") << eq << "" << 0 << 0 << "Key=" << LineRole::EmptyText << "";
        QTest::newRow("blank text is a text") << eq << "" << 0 << 0 << "Key= " << LineRole::Translatable << " ";
        // Texts that read as numbers, including hex and a decimal comma, get Number instead of
        // Translatable.
        QTest::newRow("whole number") << eq << "" << 0 << 0 << "Count=12" << LineRole::Number << "12";
        QTest::newRow("hex number") << eq << "" << 0 << 0 << "Mask=$FF" << LineRole::Number << "$FF";
        QTest::newRow("decimal comma") << eq << "" << 0 << 0 << "Ratio=1,5" << LineRole::Number << "1,5";
        // A start prefix matching the start of the line makes it Start; with an empty prefix (next
        // row) the same line is split as usual.
        QTest::newRow("start prefix") << eq << ";" << 0 << 0 << "; a=b" << LineRole::Start << "";
        QTest::newRow("no start prefix") << eq << "" << 0 << 0 << "; a=b" << LineRole::Translatable << "b";
        // The prefix comparison is case-sensitive: "a" does not match "A".
        QTest::newRow("prefix compared exactly") << eq << "a" << 0 << 0 << "A=b" << LineRole::Translatable << "b";
        QTest::newRow("longer prefix") << eq << "//" << 0 << 0 << "//a=b" << LineRole::Start << "";
        // The prefix must begin at the first character, so a tab before it defeats the match.
        QTest::newRow("prefix after blanks does not count") << eq << ";" << 0 << 0 << "\t;a=b"
                                                            << LineRole::Translatable << "b";
        // A line without the separator, such as a section header or an empty line, is Plain.
        QTest::newRow("section") << eq << "" << 0 << 0 << "[Buttons]" << LineRole::Plain << "";
        QTest::newRow("empty line") << eq << "" << 0 << 0 << "" << LineRole::Plain << "";
        // With three leading lines, indexes 0 to 2 are Leading whatever they hold; index 3 is the
        // first line classified by its content.
        QTest::newRow("leading line") << eq << "" << 3 << 2 << "a=b" << LineRole::Leading << "";
        QTest::newRow("first line after the leading ones") << eq << "" << 3 << 3 << "a=b" << LineRole::Translatable
                                                           << "b";
        // Leading wins over the start prefix.
        QTest::newRow("leading before prefix") << eq << ";" << 1 << 0 << ";a=b" << LineRole::Leading << "";
        // An empty separator never splits a line.
        QTest::newRow("empty separator splits nothing") << "" << "" << 0 << 0 << "a=b" << LineRole::Plain << "";
    }

    void givesEachLineItsRole()
    {
        QFETCH(QString, separator);
        QFETCH(QString, prefix);
        QFETCH(int, leadingLines);
        QFETCH(int, index);
        QFETCH(QString, line);
        QFETCH(LineRole, role);
        QFETCH(QString, text);
        // classify returns the role and headLength, the number of characters before the text.
        const LineClass lineClass = LineRoles(leadingLines, separator, prefix).classify(index, line);
        QCOMPARE(lineClass.role, role);
        // Relies on the order of LineRole: only roles from EmptyText onward carry a text, so a new
        // role must be placed to match.
        if (role >= LineRole::EmptyText)
            QCOMPARE(line.mid(lineClass.headLength), text);
    }

    // A line of UTF-8 bytes gets the role the decoded line gets, and its head
    // ends on the same character.
    void givesUtf8LinesTheRolesOfText_data()
    {
        // Reuses every text row, then adds rows whose separator, prefix or text take more than one
        // byte in UTF-8.
        givesEachLineItsRole_data();
        const QString arrow = QStringLiteral("\u2192");
        // The arrow is three bytes in UTF-8, so the head, counted in bytes, must end after all
        // three.
        QTest::newRow("separator of three bytes") << arrow << "" << 0 << 0 << QStringLiteral("Schl\u00FCssel\u2192Wert")
                                                  << LineRole::Translatable << "Wert";
        // The separator is made of two-byte letters, and the same letter also appears in the text
        // after the split.
        QTest::newRow("longer separator, letters beyond ASCII")
            << QStringLiteral("\u00E9\u00E9") << "" << 0 << 0 << QStringLiteral("k\u00E9\u00E9v\u00E9") << LineRole::Translatable
            << QStringLiteral("\u00E9v\u00E9");
        QTest::newRow("prefix beyond ASCII") << "=" << QStringLiteral("\u00A7") << 0 << 0 << QStringLiteral("\u00A7 a=b")
                                             << LineRole::Start << "";
        // A letter beyond the Basic Multilingual Plane is a surrogate pair in UTF-16 and four
        // bytes in UTF-8. In the text only, it does not stop the byte path.
        QTest::newRow("text of four-byte letters") << "=" << "" << 0 << 0 << QStringLiteral("k=\U0001F600")
                                                   << LineRole::Translatable << QStringLiteral("\U0001F600");
        // A key of three-byte characters moves the separator's byte offset well past its character
        // index.
        QTest::newRow("separator in a key beyond ASCII") << "=" << "" << 0 << 0 << QStringLiteral("\u65E5\u672C=\u8A9E")
                                                         << LineRole::Translatable << QStringLiteral("\u8A9E");
    }

    void givesUtf8LinesTheRolesOfText()
    {
        QFETCH(QString, separator);
        QFETCH(QString, prefix);
        QFETCH(int, leadingLines);
        QFETCH(int, index);
        QFETCH(QString, line);
        QFETCH(LineRole, role);
        QFETCH(QString, text);
        const LineRoles roles(leadingLines, separator, prefix);
        // All of these rows keep the separator and prefix inside the Basic Multilingual Plane, so
        // the byte path must be on offer for each of them.
        QVERIFY(roles.classifiesUtf8());
        const QByteArray utf8 = line.toUtf8();
        // Here headLength counts bytes, so the text is cut from the byte array and decoded before
        // it is compared.
        const LineClass lineClass = roles.classify(index, QByteArrayView(utf8));
        QCOMPARE(lineClass.role, role);
        if (role >= LineRole::EmptyText)
            QCOMPARE(QString::fromUtf8(utf8.mid(lineClass.headLength)), text);
    }

    // A separator or a prefix with a letter beyond the Basic Multilingual Plane
    // may be cut inside it, which only the decoded text can show.
    void leavesLettersBeyondTheBasicPlaneToText()
    {
        const QString emoji = QStringLiteral("\U0001F600");
        // Either setting holding such a letter turns the byte path off; the third call shows plain
        // ASCII settings keep it on.
        QVERIFY(!LineRoles(0, emoji, QString()).classifiesUtf8());
        QVERIFY(!LineRoles(0, QStringLiteral("="), emoji).classifiesUtf8());
        QVERIFY(LineRoles(0, QStringLiteral("="), QStringLiteral(";")).classifiesUtf8());
    }
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestLineRoles)
#include "tst_lineroles.moc"
