#include "core/translate/LineRoles.h"

#include <QTest>

Q_DECLARE_METATYPE(LineRole)

class TestLineRoles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The user's number format is the program's default locale; here a German one.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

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
        QTest::newRow("hex beyond 32 bits") << "$1FFFFFFFF" << false;
        QTest::newRow("largest int") << "2147483647" << true;
        QTest::newRow("decimal comma") << "1,5" << true;
        QTest::newRow("comma without leading digit") << ",5" << true;
        QTest::newRow("exponent") << "-1,5e3" << true;
        QTest::newRow("exponent with sign") << "1,5E-3" << true;
        QTest::newRow("point is not the decimal separator") << "1.5" << false;
        QTest::newRow("no group separators") << "1.234,5" << false;
        QTest::newRow("trailing letter") << "12a" << false;
        QTest::newRow("hex letters without digit") << "Add" << false;
        QTest::newRow("word") << "OK" << false;
        QTest::newRow("blank inside") << "1 2" << false;
        QTest::newRow("lone $") << "$" << false;
        QTest::newRow("lone 0x") << "0x" << false;
        QTest::newRow("lone exponent") << "1e" << false;
        QTest::newRow("inf is a word") << "inf" << false;
        QTest::newRow("nan is a word") << "nan" << false;
        QTest::newRow("version") << "1,2,3" << false;
        QTest::newRow("percent") << "50%" << false;
        QTest::newRow("blank text") << " " << false;
    }

    void readsNumbersInTheUsersFormat()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(NumberTest(QLocale()).isNumber(text), number);
    }

    void readsTheDecimalPointInAnEnglishFormat()
    {
        const NumberTest english(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(english.isNumber(u"1.5"));
        QVERIFY(!english.isNumber(u"1,5"));
        QVERIFY(!english.isNumber(u"1,234.5"));
    }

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
        QTest::newRow("key equal to text") << eq << "" << 0 << 0 << "OK=OK" << LineRole::Translatable << "OK";
        QTest::newRow("text inside the key") << eq << "" << 0 << 0 << "btnCancel=Cancel" << LineRole::Translatable
                                             << "Cancel";
        QTest::newRow("blanks stay with head and text") << eq << "" << 0 << 0 << "Caption = Open"
                                                        << LineRole::Translatable << " Open";
        QTest::newRow("separator inside the text") << eq << "" << 0 << 0 << "a=b=c" << LineRole::Translatable
                                                   << "b=c";
        QTest::newRow("two-character separator") << "::" << "" << 0 << 0 << "k::v" << LineRole::Translatable << ":v";
        QTest::newRow("half a two-character separator") << "::" << "" << 0 << 0 << "k:v" << LineRole::Plain << "";
        QTest::newRow("colon, padded key") << ":" << "#" << 0 << 0 << "STR_NULL      :{BLACK}Foo: {STRING}"
                                           << LineRole::Translatable << "{BLACK}Foo: {STRING}";
        QTest::newRow("empty text") << eq << "" << 0 << 0 << "Key=" << LineRole::EmptyText << "";
        QTest::newRow("blank text is a text") << eq << "" << 0 << 0 << "Key= " << LineRole::Translatable << " ";
        QTest::newRow("whole number") << eq << "" << 0 << 0 << "Count=12" << LineRole::Number << "12";
        QTest::newRow("hex number") << eq << "" << 0 << 0 << "Mask=$FF" << LineRole::Number << "$FF";
        QTest::newRow("decimal comma") << eq << "" << 0 << 0 << "Ratio=1,5" << LineRole::Number << "1,5";
        QTest::newRow("start prefix") << eq << ";" << 0 << 0 << "; a=b" << LineRole::Start << "";
        QTest::newRow("no start prefix") << eq << "" << 0 << 0 << "; a=b" << LineRole::Translatable << "b";
        QTest::newRow("prefix compared exactly") << eq << "a" << 0 << 0 << "A=b" << LineRole::Translatable << "b";
        QTest::newRow("longer prefix") << eq << "//" << 0 << 0 << "//a=b" << LineRole::Start << "";
        QTest::newRow("prefix after blanks does not count") << eq << ";" << 0 << 0 << "\t;a=b"
                                                            << LineRole::Translatable << "b";
        QTest::newRow("section") << eq << "" << 0 << 0 << "[Buttons]" << LineRole::Plain << "";
        QTest::newRow("empty line") << eq << "" << 0 << 0 << "" << LineRole::Plain << "";
        QTest::newRow("leading line") << eq << "" << 3 << 2 << "a=b" << LineRole::Leading << "";
        QTest::newRow("first line after the leading ones") << eq << "" << 3 << 3 << "a=b" << LineRole::Translatable
                                                           << "b";
        QTest::newRow("leading before prefix") << eq << ";" << 1 << 0 << ";a=b" << LineRole::Leading << "";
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
        const LineClass lineClass = LineRoles(leadingLines, separator, prefix).classify(index, line);
        QCOMPARE(lineClass.role, role);
        if (role >= LineRole::EmptyText)
            QCOMPARE(line.mid(lineClass.headLength), text);
    }
};

QTEST_GUILESS_MAIN(TestLineRoles)
#include "tst_lineroles.moc"
