/*
 * Checks the functions that shield placeholders before text goes to a translation service and put
 * them back afterwards. serviceTokens finds each token with its position, length and kind.
 * protectText turns a source into markup where each token becomes an <x id="n"/> element and
 * records the token list, the unpositioned printf pieces and whether any letters remain.
 * restoreText maps the service's answer back onto the source's tokens and returns the restored
 * text, a ServiceProblemKind with arguments, or both. Every restores row first passes the source
 * through protectText, so the element ids in the translated column refer to that source's tokens.
 */
#include "core/service/TokenProtection.h"
#include "core/translate/PlaceholderCheck.h"

#include <QTest>

namespace {

// Marks a restores row that expects no problem; the problem column holds int, so rows cast
// ServiceProblemKind to int and use this value for "none".
constexpr int kNoProblem = -1;

// Builds the element the markup is expected to hold for token number n, counted from 0 in the
// order tokens appear in the source; element(1) is <x id="1"/>.
QString element(int number)
{
    return QStringLiteral("<x id=\"%1\"/>").arg(number);
}

} // namespace

class TestTokenProtection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokensAreListedWhereTheyLie()
    {
        // One string holding one token of each kind, so the test checks each token's extent and
        // kind and that tokens come out in text order. The leading & counts as an Accelerator
        // while &nbsp; counts as an Escape.
        const QString text = QStringLiteral("&Save %1 of {n} <b>%s</b>\\n#2#&nbsp;");
        QStringList pieces;
        QList<PlaceholderKind> kinds;
        for (const ProtectedToken& token : serviceTokens(text)) {
            pieces << text.mid(token.position, token.length);
            kinds << token.kind;
        }
        QCOMPARE(pieces, QStringList({"&", "%1", "{n}", "<b>", "%s", "</b>", "\\n", "#2#", "&nbsp;"}));
        QCOMPARE(kinds, QList<PlaceholderKind>({PlaceholderKind::Accelerator, PlaceholderKind::Qt,
                                                PlaceholderKind::Brace, PlaceholderKind::Tag, PlaceholderKind::Printf,
                                                PlaceholderKind::Tag, PlaceholderKind::Escape,
                                                PlaceholderKind::Marker, PlaceholderKind::Escape}));
    }

    // Each row gives a source, the markup sent to the service, the tokens in element order, the
    // indices of printf tokens without a position, and whether any letters remain.
    void protects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QList<int>>("ordered"); // printf pieces without a position
        QTest::addColumn<bool>("hasLetters");
        // A lone %s has no position, so its index 0 is listed in ordered; the "printf order
        // changed" restores row shows that such tokens may not be swapped.
        QTest::newRow("printf") << "Open %s now" << "Open " + element(0) + " now" << QStringList{"%s"}
                                << QList<int>{0} << true;
        // Positioned printf tokens may move, so ordered stays empty; %% is a token too and becomes
        // element 2.
        QTest::newRow("printf with position and percent sign")
            << "%2$s of %1$s at 100%%" << element(0) + " of " + element(1) + " at 100" + element(2)
            << QStringList{"%2$s", "%1$s", "%%"} << QList<int>{} << true;
        QTest::newRow("qt") << "%1 of %2" << element(0) + " of " + element(1) << QStringList{"%1", "%2"}
                            << QList<int>{} << true;
        QTest::newRow("braces") << "{name} sees {0,number}" << element(0) + " sees " + element(1)
                                << QStringList{"{name}", "{0,number}"} << QList<int>{} << true;
        // A tag is one token together with its attributes, so the {0} inside the title is not
        // protected on its own.
        QTest::newRow("tags keep their attributes") << R"(<a title="{0}">Go</a>)"
                                                    << element(0) + "Go" + element(1)
                                                    << QStringList{R"(<a title="{0}">)", "</a>"} << QList<int>{}
                                                    << true;
        // Only the backslash escapes become elements; the quotes around 3 stay as plain text.
        QTest::newRow("escapes") << R"(One\nTwo\t"3")" << "One" + element(0) + "Two" + element(1) + "\"3\""
                                 << QStringList{R"(\n)", R"(\t)"} << QList<int>{} << true;
        // %n is protected as one token, so the two words around it stay apart in the markup.
        QTest::newRow("inno setup line break") << "Welcome%nto setup" << "Welcome" + element(0) + "to setup"
                                               << QStringList{"%n"} << QList<int>{} << true;
        QTest::newRow("markers") << "Item #1# is #22#" << "Item " + element(0) + " is " + element(1)
                                 << QStringList{"#1#", "#22#"} << QList<int>{} << true;
        // Each entity becomes its own element, even when two sit side by side with no text between
        // them.
        QTest::newRow("entities") << "Fish&nbsp;&amp;&#160;chips" << "Fish" + element(0) + element(1) + element(2) + "chips"
                                  << QStringList{"&nbsp;", "&amp;", "&#160;"} << QList<int>{} << true;
        // A single accelerator & is taken out rather than protected, so tokens stays empty; the
        // restores rows show it being placed again.
        QTest::newRow("accelerator taken out") << "E&xit" << "Exit" << QStringList{} << QList<int>{} << true;
        // Ampersands that are not taken as accelerators are escaped as &amp;: the lone one between
        // blanks, each of a doubled &&, and both in R&D&E.
        QTest::newRow("written ampersands stay") << "Tom & Jerry && R&D&E" << "Tom &amp; Jerry &amp;&amp; R&amp;D&amp;E"
                                                 << QStringList{} << QList<int>{} << true;
        // The markup signs < and > are escaped; hasLetters is false because only digits, signs and
        // blanks are left.
        QTest::newRow("markup characters escaped") << "5 < 6 > 4" << "5 &lt; 6 &gt; 4" << QStringList{}
                                                   << QList<int>{} << false;
        // Blanks at both ends are cut from the markup; the restores rows show them put back from
        // the source.
        QTest::newRow("blanks at both ends") << "  Open  " << "Open" << QStringList{} << QList<int>{} << true;
        // Blanks are trimmed first; with only a token and a colon left, hasLetters is false.
        QTest::newRow("nothing to translate") << " %1: " << element(0) + ":" << QStringList{"%1"} << QList<int>{}
                                              << false;
    }

    void protects()
    {
        QFETCH(QString, text);
        QFETCH(QString, markup);
        QFETCH(QStringList, tokens);
        QFETCH(QList<int>, ordered);
        QFETCH(bool, hasLetters);
        const ProtectedText sent = protectText(text);
        QCOMPARE(sent.markup, markup);
        QCOMPARE(sent.tokens, tokens);
        QCOMPARE(sent.orderedTokens, ordered);
        QCOMPARE(sent.hasLetters, hasLetters);
    }

    // Each row gives the source, the service's answer, the expected text (null when the source is
    // kept), the expected problem and its arguments.
    void restores_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translated"); // the service's markup
        QTest::addColumn<QString>("expected");   // null: the source text is kept
        QTest::addColumn<int>("problem");        // a ServiceProblemKind, or kNoProblem
        QTest::addColumn<QStringList>("arguments");
        // A null QString; restores tests expected.isNull(), so an empty but non-null string would
        // mean an empty translation instead.
        const QString kept;
        QTest::newRow("in place") << "Open %s file" << "Abrir " + element(0) + " archivo" << "Abrir %s archivo"
                                  << kNoProblem << QStringList{};
        // Numbered Qt tokens may be reordered: element(1) first puts %2 first.
        QTest::newRow("numbered ones moved") << "%1 of %2" << element(1) + " de " + element(0) << "%2 de %1"
                                             << kNoProblem << QStringList{};
        // Positioned printf tokens may be reordered the same way, each keeping its own conversion
        // letter.
        QTest::newRow("positioned printf moved") << "%1$s has %2$d" << element(1) + " tiene " + element(0)
                                                 << "%2$d tiene %1$s" << kNoProblem << QStringList{};
        QTest::newRow("tags and marker") << "Save <b>all</b> of #3#" << "Guardar " + element(0) + "todo" + element(1)
                                                + " de " + element(2)
                                         << "Guardar <b>todo</b> de #3#" << kNoProblem << QStringList{};
        // Single quotes, blanks before /> and an open/close pair are all read as the same element.
        QTest::newRow("element written other ways") << "A %1 and %2" << "Un <x id='0' /> y <x id=\"1\"></x>"
                                                    << "Un %1 y %2" << kNoProblem << QStringList{};
        // &amp;, &lt;, a hex numeric entity and &nbsp; are decoded (the last to U+00A0), while
        // &copy; is left as written.
        QTest::newRow("entities read") << "Fish and chips" << "Pez &amp; patatas &lt;3&#x21;&nbsp;&copy;"
                                       << QString::fromUtf8("Pez & patatas <3!\u00A0&copy;") << kNoProblem
                                       << QStringList{};
        // The service's own leading blank is dropped and the source's two leading and two trailing
        // blanks are restored.
        QTest::newRow("blanks of the source") << "  Open  " << " Abrir" << "  Abrir  " << kNoProblem << QStringList{};
        // All lost tokens are named in one space-separated argument, in source order, and the
        // source is kept.
        QTest::newRow("dropped") << "Open %s in {dir}" << "Abrir en" << kept
                                 << int(ServiceProblemKind::TokensLost) << QStringList{"%s {dir}"};
        // element(0) appears twice; only the doubled token %1 is named.
        QTest::newRow("doubled") << "%1 of %2" << element(0) + " de " + element(0) + element(1) << kept
                                 << int(ServiceProblemKind::TokensDoubled) << QStringList{"%1"};
        // Unpositioned printf tokens swapped; the argument lists them in the order the translation
        // put them, %d then %s.
        QTest::newRow("printf order changed") << "%s has %d" << element(1) + " tiene " + element(0) << kept
                                              << int(ServiceProblemKind::OrderChanged) << QStringList{"%d %s"};
        // Whole tagged phrases may swap places: each open tag still comes before its own close
        // tag, so no problem is reported.
        QTest::newRow("tagged phrases swapped") << "<b>A</b> and <i>B</i>"
                                                << element(2) + "B" + element(3) + " y " + element(0) + "A" + element(1)
                                                << "<i>B</i> y <b>A</b>" << kNoProblem << QStringList{};
        // Here </b> comes before <b>, which counts as OrderChanged; the argument lists every tag
        // in the translated order.
        QTest::newRow("tags crossed") << "Save <b>all</b> now<br>" << "Guardar " + element(1) + "todo" + element(0)
                                                                       + element(2) + " ahora"
                                      << kept << int(ServiceProblemKind::OrderChanged) << QStringList{"</b> <b> <br>"};
        // Id 4 has no token in the source, which has only id 0, so this is MarkupAdded with the
        // raw element as argument.
        QTest::newRow("unknown element") << "Open %s" << "Abrir " + element(0) + element(4) << kept
                                         << int(ServiceProblemKind::MarkupAdded) << QStringList{element(4)};
        // Markup the source never had is reported the same way, naming the tag.
        QTest::newRow("markup of its own") << "Open it" << "<b>Abrir</b>" << kept
                                           << int(ServiceProblemKind::MarkupAdded) << QStringList{"<b>"};
        // A line break brought in by the service is rejected with no arguments.
        QTest::newRow("line break") << "One line" << "Una\nlínea" << kept << int(ServiceProblemKind::LineBreak)
                                    << QStringList{};
        // The translation holds the source's accelerator letter p, so the & goes before it and
        // nothing is reported.
        QTest::newRow("accelerator on the same letter") << "&Print" << "Imprimir" << "Im&primir" << kNoProblem
                                                        << QStringList{};
        // Archivo has no f, so the & goes on the first letter; AcceleratorMoved names the old and
        // new forms, yet the text is still returned.
        QTest::newRow("accelerator moved") << "&File" << "Archivo" << "&Archivo"
                                           << int(ServiceProblemKind::AcceleratorMoved)
                                           << QStringList{"&File", "&Archivo"};
        // The accelerator passes over the placeholder %s and lands on the first letter of plain
        // text.
        QTest::newRow("accelerator not into a placeholder")
            << "&Save %s" << element(0) + " guardar" << "%s &guardar" << int(ServiceProblemKind::AcceleratorMoved)
            << QStringList{"&Save", "&guardar"};
        // Only a placeholder is left, so no letter can take the accelerator and the source is
        // kept.
        QTest::newRow("no letter for the accelerator") << "&File %1" << element(0) << kept
                                                       << int(ServiceProblemKind::AcceleratorLost)
                                                       << QStringList{"&File"};
    }

    void restores()
    {
        QFETCH(QString, source);
        QFETCH(QString, translated);
        QFETCH(QString, expected);
        QFETCH(int, problem);
        QFETCH(QStringList, arguments);
        const RestoredText restored = restoreText(protectText(source), translated);
        // The restored text is present exactly when the row expects one.
        QCOMPARE(restored.text.has_value(), !expected.isNull());
        if (restored.text)
            QCOMPARE(*restored.text, expected);
        QCOMPARE(restored.problem.has_value(), problem != kNoProblem);
        if (restored.problem) {
            QCOMPARE(int(restored.problem->kind), problem);
            QCOMPARE(restored.problem->arguments, arguments);
            // keepsSource must match the row: a problem whose kind keeps the source is one that
            // returns no text.
            QCOMPARE(keepsSource(restored.problem->kind), expected.isNull());
        }
    }

    // Whatever a service does, a text that comes back as it went gives the source again.
    void aRoundTripWithoutTranslationGivesTheSource()
    {
        // The three texts cover blanks at both ends, an accelerator, each token kind, escaped
        // signs and doubled ampersands.
        for (const QString& text : {QStringLiteral("  &File %1 of %s <i>x</i>\\n#0# &amp; 5 < 6  "),
                                    QStringLiteral("R&D && more"), QStringLiteral("{a}{b}%%")}) {
            // Handing protectText's own markup back stands for a service that changed nothing.
            const RestoredText restored = restoreText(protectText(text), protectText(text).markup);
            QVERIFY(restored.text);
            QCOMPARE(*restored.text, text);
            QVERIFY(!restored.problem);
        }
    }
};

QTEST_APPLESS_MAIN(TestTokenProtection)
#include "tst_tokenprotection.moc"
