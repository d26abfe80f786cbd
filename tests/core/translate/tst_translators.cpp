/*
 * Tests reading the list of translators from the [TRANSLATORS] section of a settings file, and
 * choosing one by name. Entries are numbered from 1 and end at the first missing name, and keys
 * and section match in any case. A missing section or a missing first name gives the two delivered
 * entries. The first entry always takes the general address passed to readTranslators(), and the
 * numbered Kind, API, Limit, Texts, Parallel and Key entries make a ServiceEntry from
 * defaultServiceEntry(). A bad limit falls back to 5000, and an unknown kind drops the entry.
 */
#include "core/settings/IniFile.h"
#include "core/translate/Translators.h"

#include <QTest>

// Needed for QList<Translator> to serve as a data column type.
Q_DECLARE_METATYPE(QList<Translator>)

namespace {

// Passed to readTranslators() as the general address, which the first entry takes.
const QString kGeneral = QStringLiteral("https://translate.example/?hl=@@@1&sl=@@@2&tl=@@@3");
const QString kDeepL = QStringLiteral("https://www.deepl.com/translator#@@@2/@@@3/");

} // namespace

class TestTranslators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readFromTheSettingsFile_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QList<Translator>>("translators");
        // The two delivered entries that the fallback rows expect.
        const QList<Translator> delivered{{"Google Translate", kGeneral, 5000}, {"DeepL Translator", kDeepL, 1500}};
        QTest::newRow("old file without the section") << "[GENERAL]\nURL=x\n" << delivered;
        QTest::newRow("section without names") << "[TRANSLATORS]\nLimit1=10\n" << delivered;
        QTest::newRow("as delivered")
            << "[TRANSLATORS]\nName1=Google Translate\nLimit1=5000\nName2=DeepL Translator\nURL2=" + kDeepL
                   + "\nLimit2=1500\n"
            << delivered;
        // The first one keeps the address of [GENERAL] URL, whatever its own entry says.
        QTest::newRow("a user's own, in number order")
            << "[translators]\nname2=Own\nurl2=https://own.example/@@@2-@@@3\nlimit2=800\n"
               "Name1=First\nURL1=https://ignored.example/\n"
            << QList<Translator>{{"First", kGeneral, 5000}, {"Own", "https://own.example/@@@2-@@@3", 800}};
        // Both a negative and a non-numeric limit give 5000; entry B, having no URL, gets an empty
        // address.
        QTest::newRow("bad limits") << "[TRANSLATORS]\nName1=A\nLimit1=-5\nName2=B\nLimit2=many\n"
                                    << QList<Translator>{{"A", kGeneral, 5000}, {"B", QString(), 5000}};
        // "Name2" is missing, so "Name3" is never read.
        QTest::newRow("a gap ends the list") << "[TRANSLATORS]\nName1=A\nName3=C\n"
                                             << QList<Translator>{{"A", kGeneral, 5000}};
        ServiceEntry apertium = defaultServiceEntry(ServiceKind::Apertium, "http://127.0.0.1:2737");
        QTest::newRow("as delivered, with the service on this computer")
            << "[TRANSLATORS]\nName1=Google Translate\nLimit1=5000\nName2=DeepL Translator\nURL2=" + kDeepL
                   + "\nLimit2=1500\nName3=Apertium (this computer)\nKind3=apertium\nAPI3=http://127.0.0.1:2737\n"
            << QList<Translator>{{"Google Translate", kGeneral, 5000},
                                 {"DeepL Translator", kDeepL, 1500},
                                 {"Apertium (this computer)", QString(), 5000, apertium}};
        // The row gives a limit of 20000, which the test expects both as the service's request
        // limit and as the translator's character limit.
        ServiceEntry deepl = defaultServiceEntry(ServiceKind::DeepL, "https://api-free.deepl.com");
        deepl.requestLimit = 20000;
        deepl.textLimit = 10;
        deepl.parallel = 1;
        ServiceEntry libre = defaultServiceEntry(ServiceKind::LibreTranslate, "https://libre.example/");
        ServiceEntry keyedLibre = libre;
        keyedLibre.wantsKey = true;
        // The API address is trimmed, "apertum" is no known kind and drops entry 3, "Texts4=0" and
        // "Parallel4=-2" leave the defaults, and "Key5=1" sets wantsKey.
        QTest::newRow("services with their own limits, an unknown kind left out")
            << "[TRANSLATORS]\nName1=Web\nName2=DeepL API\nKind2=DeepL\nAPI2= https://api-free.deepl.com \n"
               "Limit2=20000\nTexts2=10\nParallel2=1\nKey2=0\nName3=Typo\nKind3=apertum\nAPI3=http://x\n"
               "Name4=Libre\nKind4=libretranslate\nAPI4=https://libre.example/\nTexts4=0\nParallel4=-2\n"
               "Name5=Libre with a key\nKind5=libretranslate\nAPI5=https://libre.example/\nKey5=1\n"
            << QList<Translator>{{"Web", kGeneral, 5000}, {"DeepL API", QString(), 20000, deepl},
                                 {"Libre", QString(), 5000, libre}, {"Libre with a key", QString(), 5000, keyedLibre}};
    }

    void readFromTheSettingsFile()
    {
        QFETCH(QString, settings);
        QFETCH(QList<Translator>, translators);
        // An empty path, with the settings parsed from the string instead of read from disk.
        IniFile file(QString{});
        file.parse(settings);
        const QList<Translator> read = readTranslators(file, kGeneral);
        QCOMPARE(read.size(), translators.size());
        for (int index = 0; index < read.size(); ++index) {
            QCOMPARE(read.at(index).name, translators.at(index).name);
            QCOMPARE(read.at(index).addressTemplate, translators.at(index).addressTemplate);
            QCOMPARE(read.at(index).characterLimit, translators.at(index).characterLimit);
            // The whole service entry is compared with its == operator.
            QVERIFY(read.at(index).service == translators.at(index).service);
        }
    }

    void chosenByName()
    {
        const QList<Translator> translators{{"Google Translate", kGeneral, 5000}, {"DeepL Translator", kDeepL, 1500}};
        QCOMPARE(translatorIndex(translators, QStringLiteral("DeepL Translator")), 1);
        QCOMPARE(translatorIndex(translators, QStringLiteral("Google Translate")), 0);
        // An old job names none; a job may name one the settings no longer offer.
        QCOMPARE(translatorIndex(translators, QString()), 0);
        QCOMPARE(translatorIndex(translators, QStringLiteral("deepl translator")), 0);
        QCOMPARE(translatorIndex(translators, QStringLiteral("Gone")), 0);
    }
};

QTEST_APPLESS_MAIN(TestTranslators)
#include "tst_translators.moc"
