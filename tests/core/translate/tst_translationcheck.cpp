/*
 * Tests the check that pairs translation lines with source lines by section and key rather than by
 * position, and reports problems for each pair and for keys present on one side only. Problems are
 * written as "translation line/source line kind: detail", with 1-based lines and 0 for the side
 * that has no line. KeyPairing is exercised directly: pairsOf() pairs every line, restarts and
 * pairs again, and any difference turns into a marker value that no real pairing gives.
 * keepsPair() decides whether an edited line may keep its earlier pair. Two tests run on real file
 * pairs from a corpus folder and skip themselves when those files are missing.
 */
#include "common/LineFileHelpers.h"
#include "core/translate/KeyPairing.h"
#include "core/translate/ProblemTexts.h"
#include "core/translate/TranslationCheck.h"

#include <QFileInfo>
#include <QTest>

namespace {

// "line/source line kind: detail" for every problem, so that a failed
// comparison shows them all.
QStringList describe(const QList<LineProblem>& problems)
{
    // The expected rows are written in English, so the detail texts are built from an empty
    // QString argument.
    const ProblemTexts english{QString()};
    QStringList lines;
    for (const LineProblem& problem : problems)
        lines << QStringLiteral("%1/%2 %3: %4")
                     .arg(problem.line)
                     .arg(problem.sourceLine)
                     .arg(placeholderKindName(problem.problem.kind), english.detail(problem.problem));
    return lines;
}

// What KeyPairing gives every line of `translation`, from a fresh pairing
// and again after a restart.
QList<qsizetype> pairsOf(const QStringList& source, const QStringList& translation, const CheckRules& rules)
{
    // The lambda captures the source by reference to hand the pairing one line at a time by index;
    // the pairing must not outlive the list.
    KeyPairing pairing(rules, [&source](qsizetype index) { return source.at(index); }, source.size());
    QList<qsizetype> pairs;
    for (qsizetype index = 0; index < translation.size(); ++index)
        pairs << pairing.pair(index, translation.at(index));
    pairing.restart();
    // The second pass must give every line the same pair, in the same order of calls.
    for (qsizetype index = 0; index < translation.size(); ++index) {
        if (pairing.pair(index, translation.at(index)) != pairs.at(index))
            return {-100 - index}; // a restart that pairs otherwise shows as a line that no pairing gives
    }
    return pairs;
}

// The source and translation of a real program, read as the command line
// reads them; empty when the corpus is not there.
struct RealPair
{
    QStringList source, translation;
    QString sourcePath;
};

RealPair corpusPair(const QString& source, const QString& translation)
{
    // The corpus folder comes from a compile-time macro that is joined to the literal, so it has
    // to expand to a string literal.
    const QString folder = QStringLiteral(ZOVANTA_CORPUS_DIR "/");
    // If either file is missing, an empty pair is returned, and the tests skip on its empty
    // source.
    if (!QFileInfo::exists(folder + source) || !QFileInfo::exists(folder + translation))
        return {};
    // Both files are read as UTF-8 lines; the source path is kept so its extension can choose the
    // text format.
    return {readLines(folder + source, LineEncoding::Utf8), readLines(folder + translation, LineEncoding::Utf8),
            folder + source};
}

QStringList keyProblems(const QStringList& problems, const QString& side)
{
    // Keeps only the problems for keys missing on one side: side "translation" matches "0/2 key:
    // not in the translation: a".
    return problems.filter(QStringLiteral(" key: not in the ") + side + QStringLiteral(": "));
}

} // namespace

class TestTranslationCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lines pair by section and key, never by position.
    void pairsLinesByKey_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QStringList>("translation");
        QTest::addColumn<QStringList>("problems");
        // "Öffnen" has lost the "&" of "&Open", so the accelerator count differs while the comment
        // line passes.
        QTest::newRow("as the extraction leaves it") << "a.lng" << QStringList{"; Menu", "Open=&Open %1", "Close=Close"}
                                                     << QStringList{"; Menu", "Open=Öffnen %1", "Close=Schließen"}
                                                     << QStringList{"2/2 accelerator: 0 accelerators instead of 1"};
        QTest::newRow("reordered, with other comments and blank lines")
            << "a.lng" << QStringList{"; Menu", "Open=&Open %1", "", "Close=Close"}
            << QStringList{"; Menü", "; übersetzt von A.", "Close=Schließen", "", "", "Open=&Öffnen %1"}
            << QStringList();
        QTest::newRow("a problem below an added line")
            << "a.lng" << QStringList{"Open=Open %1", "Close=Close"}
            << QStringList{"Help=Hilfe", "Open=Öffnen", "Close=Schließen"}
            << QStringList{"1/0 key: not in the source: Help", "2/1 qt: missing %1"};
        // The keys the source lacks are listed first, at their translation lines, and then the
        // keys the translation lacks, at their source lines.
        QTest::newRow("keys missing and added")
            << "a.lng" << QStringList{"a=A", "b=B", "c=C"} << QStringList{"c=C2", "x=X", "a=A2"}
            << QStringList{"2/0 key: not in the source: x", "0/2 key: not in the translation: b"};
        QTest::newRow("a repeated key pairs in order")
            << "a.lng" << QStringList{"a=One %1", "a=Two %2", "a=Three %3"} << QStringList{"a=Eins %1", "a=Zwei"}
            << QStringList{"2/2 qt: missing %2", "0/3 key: not in the translation: a"};
        QTest::newRow("a repeated key more often than in the source")
            << "a.lng" << QStringList{"a=One"} << QStringList{"a=Eins", "a=Zwei"}
            << QStringList{"2/0 key: not in the source: a"};
        // The same key pairs within its own section even though the sections come in another
        // order.
        QTest::newRow("one key in two sections")
            << "a.isl" << QStringList{"[A]", "k=Copy %1", "[B]", "k=Move %2"}
            << QStringList{"[B]", "k=Verschiebe %2", "[A]", "k=Kopiere %1"} << QStringList();
        // After the section is renamed, the key lies in another section on each side, so both
        // sides report it.
        QTest::newRow("section renamed") << "a.isl" << QStringList{"[Menu]", "Open=Open"}
                                         << QStringList{"[Menü]", "Open=Öffnen"}
                                         << QStringList{"2/0 key: not in the source: Open",
                                                        "0/2 key: not in the translation: Open"};
        // An empty or a number value does not exempt a key from needing a translation line.
        QTest::newRow("empty and number texts have keys")
            << "a.lng" << QStringList{"a=", "n=12", "t=Text"} << QStringList{"t=Der Text"}
            << QStringList{"0/1 key: not in the translation: a", "0/2 key: not in the translation: n"};
        QTest::newRow("translation longer than its source")
            << "a.lng" << QStringList{"a=A"} << QStringList{"a=A2", "", "; end", "b=B"}
            << QStringList{"4/0 key: not in the source: b"};
        QTest::newRow("empty translation file") << "a.lng" << QStringList{"; x", "a=A"} << QStringList()
                                                << QStringList{"0/2 key: not in the translation: a"};
        // Java reads a key with its escapes and without blanks around it; "#" and "!" start comments.
        QTest::newRow("properties keys as Java reads them")
            << "a.properties" << QStringList{R"(Name\:\ "%0"=Name: "%0")", "# Group", R"(a\=b=Sum %0)", "Tab=\\t"}
            << QStringList{R"(Name:\ \"%0\"=Name: "%0")", "! Gruppe", "# Copy=Kopie", R"(a\=b=Summe %0)",
                           "Tab \t=\\u0009"}
            << QStringList();
        // Without the escape, the first "=" ends the key, so the translation's key is "a" and the
        // source's "a\=b" stays unpaired.
        QTest::newRow("properties key lost") << "a.properties" << QStringList{R"(a\=b=Sum %0)"}
                                             << QStringList{R"(a=b=Summe %0)"}
                                             << QStringList{"1/0 key: not in the source: a",
                                                            R"(0/1 key: not in the translation: a\=b)"};
    }

    void pairsLinesByKey()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, source);
        QFETCH(QStringList, translation);
        QFETCH(QStringList, problems);
        // The file name chooses the text format, so the rows for ".lng", ".isl" and ".properties"
        // are read by their own rules.
        const CheckRules rules(0, QStringLiteral("="), QStringLiteral(";"), textFormatOfFile(fileName));
        QCOMPARE(describe(checkTranslatedLines(source, translation, rules)), problems);
    }

    // The pairs themselves, the same again after a restart; line by line
    // while the files follow each other, by an index once they part.
    void givesEachLineItsPair_data()
    {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QStringList>("translation");
        QTest::addColumn<QList<qsizetype>>("pairs");
        constexpr qsizetype none = KeyPairing::kNoKey;
        constexpr qsizetype section = KeyPairing::kSection;
        constexpr qsizetype unpaired = KeyPairing::kUnpaired;
        // Sections give kSection, comments kNoKey, and keys the 0-based index of their source
        // line.
        QTest::newRow("side by side") << QStringList{"[S]", "a=A", "; c", "b=B"} << QStringList{"[S]", "a=1", "; d", "b=2"}
                                      << QList<qsizetype>{section, 1, none, 3};
        // From "c=3" on the lines part: "c" finds index 3, "x" has no source key, and the second
        // "a" is unpaired because source "a" is already taken.
        QTest::newRow("parting after two lines")
            << QStringList{"[S]", "a=A", "b=B", "c=C"} << QStringList{"[S]", "a=1", "c=3", "x=0", "b=2", "a=1"}
            << QList<qsizetype>{section, 1, 3, unpaired, 2, unpaired};
        // The blank line shifts the translation by one, and the repeated key still pairs 0 then 1
        // in order.
        QTest::newRow("parting at the first line") << QStringList{"a=A", "a=B"} << QStringList{"", "a=1", "a=2"}
                                                   << QList<qsizetype>{none, 0, 1};
    }

    void givesEachLineItsPair()
    {
        QFETCH(QStringList, source);
        QFETCH(QStringList, translation);
        QFETCH(QList<qsizetype>, pairs);
        // No format is given here, so the rules use their default text format.
        QCOMPARE(pairsOf(source, translation, CheckRules(0, QStringLiteral("="), QStringLiteral(";"))), pairs);
    }

    // An edit that keeps a line's key keeps its pair; any other may pair the
    // lines below otherwise.
    void tellsWhetherAnEditKeepsThePair_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("text changed") << "b=Zwei" << "b=Zwei %1" << true;
        QTest::newRow("text emptied") << "b=Zwei" << "b=" << true;
        QTest::newRow("key changed") << "b=Zwei" << "bb=Zwei" << false;
        QTest::newRow("separator removed") << "b=Zwei" << "b Zwei" << false;
        QTest::newRow("comment changed") << "; note" << "; Notiz" << true;
        QTest::newRow("comment made a key") << "; note" << "c=Drei" << false;
        QTest::newRow("comment made a section") << "; note" << "[T]" << false;
        QTest::newRow("section changed") << "[S]" << "[T]" << false;
        // The key is kept, but it never had a source pair, so the edit is not reported as keeping
        // one.
        QTest::newRow("key the source lacks, changed") << "x=Neu" << "x=Neu!" << false;
    }

    void tellsWhetherAnEditKeepsThePair()
    {
        QFETCH(QString, before);
        QFETCH(QString, edited);
        QFETCH(bool, keeps);
        const QStringList source{"a=One", "b=Two", "; note", "[S]"};
        const QStringList translation{"a=Eins", before};
        const CheckRules rules(0, QStringLiteral("="), QStringLiteral(";"));
        KeyPairing pairing(rules, [&source](qsizetype index) { return source.at(index); }, source.size());
        pairing.pair(0, translation.at(0));
        const qsizetype pair = pairing.pair(1, before);
        // The edited text is judged against the pair that the earlier text received.
        QCOMPARE(pairing.keepsPair(1, edited, pair), keeps);
    }

    // JabRef's German file against its English one: 3,627 and 3,501 lines
    // that do not line up. The keys the German file lacks are reported once
    // each (a key written with other escapes, such as \" for ", is the same
    // key), and beside them only what is really wrong.
    void checksJabRefsGermanFile()
    {
        const RealPair files = corpusPair(QStringLiteral("jabref/JabRef_en.properties"),
                                          QStringLiteral("jabref/JabRef_de.properties"));
        if (files.source.isEmpty())
            QSKIP("the JabRef files of the corpus are not there");
        // No comment prefix is given; the format taken from the file's extension decides what a
        // comment is.
        const CheckRules rules(0, QStringLiteral("="), QString(), textFormatOfFile(files.sourcePath));
        const QStringList problems = describe(checkTranslatedLines(files.source, files.translation, rules));
        const QStringList missing = keyProblems(problems, QStringLiteral("translation"));
        // Exactly 126 keys are reported missing, each key once, even where the escapes differ.
        QCOMPARE(missing.size(), 126);
        QVERIFY(missing.contains(QStringLiteral("0/812 key: not in the translation: OCR\\ engine")));
        // The translation has no key that the source lacks.
        QCOMPARE(keyProblems(problems, QStringLiteral("source")), QStringList());
        QStringList others = problems;
        // With the key problems removed, exactly 8 empty-text problems are left and then removed,
        // which leaves the four problems below.
        others.removeIf([](const QString& problem) { return problem.contains(QStringLiteral(" key: ")); });
        QCOMPARE(others.filter(QStringLiteral(" empty: ")).size(), 8);
        others.removeIf([](const QString& problem) { return problem.contains(QStringLiteral(" empty: ")); });
        QCOMPARE(others, QStringList({"1018/1022 qt: missing %0", "1754/1799 qt: missing %2",
                                      "2119/2170 untranslated: same as the source",
                                      "3223/3294 blanks: 1 trailing blanks instead of 0"}));
    }

    // Inno Setup's German file against its English one, with comments and
    // a header of its own: one accelerator is missing, nothing else.
    void checksInnoSetupsGermanFile()
    {
        const RealPair files = corpusPair(QStringLiteral("inno-setup/Default.isl"),
                                          QStringLiteral("inno-setup/German.isl"));
        if (files.source.isEmpty())
            QSKIP("the Inno Setup files of the corpus are not there");
        // This format uses ";" for comments.
        const CheckRules rules(0, QStringLiteral("="), QStringLiteral(";"), textFormatOfFile(files.sourcePath));
        QCOMPARE(describe(checkTranslatedLines(files.source, files.translation, rules)),
                 QStringList{"419/430 accelerator: 0 accelerators instead of 1"});
    }
};

// Runs with a core application and no GUI.
QTEST_GUILESS_MAIN(TestTranslationCheck)
#include "tst_translationcheck.moc"
