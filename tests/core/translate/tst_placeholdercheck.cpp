/*
 * Checks the placeholder check, which compares a translated text with its source and reports by
 * kind the pieces that are missing, added or changed. The kinds cover printf conversions, numbered
 * and brace placeholders, escapes, accelerators, tags, markers, blanks, and empty or untranslated
 * texts. Problems are written out as lines with the English words of ProblemTexts, so that one
 * failed QCOMPARE shows every problem. The tests check single pairs with checkTranslation and
 * whole files paired by key with checkTranslatedLines under CheckRules. They also check the tokens
 * protectedTokens lists and the problem words read from a language file.
 */
#include "core/translate/PlaceholderCheck.h"
#include "core/translate/ProblemTexts.h"
#include "core/translate/TranslationCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registers PlaceholderKind so it can be carried through data rows.
Q_DECLARE_METATYPE(PlaceholderKind)

namespace {

// "kind: detail" for every problem, so that a failed comparison shows them all.
QStringList describe(const QList<PlaceholderProblem>& problems)
{
    // An empty path gives the English words the expected lines in this file are written in.
    const ProblemTexts english{QString()};
    QStringList lines;
    for (const PlaceholderProblem& problem : problems)
        lines << placeholderKindName(problem.kind) + QStringLiteral(": ") + english.detail(problem);
    return lines;
}

// "line/source line kind: detail" for every problem of a file.
QStringList describe(const QList<LineProblem>& problems)
{
    QStringList lines;
    for (const LineProblem& problem : problems)
        lines << QStringLiteral("%1/%2 ").arg(problem.line).arg(problem.sourceLine) + describe({problem.problem}).at(0);
    return lines;
}

} // namespace

class TestPlaceholderCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsBrokenPieces_data()
    {
        // Each row gives a source, a translation and the exact problem lines expected, in order.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("printf dropped") << "Open %s now" << "Jetzt öffnen" << QStringList{"printf: missing %s"};
        // The count of conversions is unchanged but their type differs, so one problem reports
        // both the missing and the extra piece.
        QTest::newRow("printf changed") << "%d files" << "%s Dateien" << QStringList{"printf: missing %d; extra %s"};
        QTest::newRow("printf positional") << "%1$s of %2$s" << "%1$s von %2$d"
                                           << QStringList{"printf: missing %2$s; extra %2$d"};
        // A written "%%" is a piece of its own, and a lone "%" in the translation does not match
        // it.
        QTest::newRow("percent sign doubled") << "100%% done" << "100% fertig" << QStringList{"printf: missing %%"};
        QTest::newRow("qt number lost") << "Copy %1 to %2" << "Kopiere %1 nach" << QStringList{"qt: missing %2"};
        // The pieces are put into the text as they are, not read as its own "%1" and "%2".
        QTest::newRow("qt number changed") << "Copy %1" << "Kopiere %2" << QStringList{"qt: missing %1; extra %2"};
        QTest::newRow("brace index") << "Found {0} items" << "{1} gefunden" << QStringList{"brace: missing {0}; extra {1}"};
        QTest::newRow("brace name translated") << "Hello {name}" << "Hallo {Name}"
                                               << QStringList{"brace: missing {name}; extra {Name}"};
        QTest::newRow("escape lost") << R"(Line one\nLine two)" << "Zeile eins Zeile zwei"
                                     << QStringList{R"(escape: missing \n)"};
        // A blank between the backslash and the quote breaks the escape, so "\"" counts as
        // missing.
        QTest::newRow("escape broken by a blank") << R"(Say \"hi\")" << R"(Sag \ "hallo\")"
                                                  << QStringList{R"(escape: missing \")"};
        // Inno line breaks are counted: the source has two "%n" and the translation one.
        QTest::newRow("inno line break lost") << "Welcome%n%nThis installs %1." << "Willkommen%nDies installiert %1."
                                              << QStringList{"escape: missing %n"};
        // The number of single "&" accelerators is compared, not where they sit.
        QTest::newRow("accelerator dropped") << "&File" << "Datei" << QStringList{"accelerator: 0 accelerators instead of 1"};
        QTest::newRow("accelerator doubled") << "&Open file" << "&Datei &öffnen"
                                             << QStringList{"accelerator: 2 accelerators instead of 1"};
        QTest::newRow("tag lost") << "<b>Bold</b> text" << "<b>Fetter Text" << QStringList{"tag: missing </b>"};
        QTest::newRow("marker left") << "Cancel" << "#12#" << QStringList{"marker: extra #12#"};
        // Leading and trailing blanks are counted at each end and compared.
        QTest::newRow("leading blank lost") << " Open" << "Öffnen" << QStringList{"blanks: 0 leading blanks instead of 1"};
        QTest::newRow("trailing blank added") << "Name:" << "Name: " << QStringList{"blanks: 1 trailing blanks instead of 0"};
        // Only a long text equal to its source is reported; a short one like "OK" (below) is
        // accepted.
        QTest::newRow("long text untranslated") << "Please choose a folder first" << "Please choose a folder first"
                                                << QStringList{"untranslated: same as the source"};
    }

    void findsBrokenPieces()
    {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QFETCH(QStringList, problems);
        QCOMPARE(describe(checkTranslation(source, translation)), problems);
    }

    // Sound translations, including the look-alikes that are no placeholders.
    void acceptsSoundTranslations_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        // Placeholders may change order; only which ones appear matters.
        QTest::newRow("order changed") << "Copy %1 to %2" << "Nach %2 kopiere %1";
        // "%1$s" is a printf conversion and "%1" a numbered placeholder, so swapping them mixes
        // nothing up.
        QTest::newRow("printf and qt apart") << "%1$s and %1" << "%1 und %1$s";
        // A "%" followed by a blank starts no conversion.
        QTest::newRow("percent in prose") << "100% sure" << "100 % sicher";
        QTest::newRow("ampersand in prose") << "Tom & Jerry" << "Tom und Jerry";
        // "&&" is a written ampersand, not an accelerator, so dropping it is allowed.
        QTest::newRow("written ampersand") << "Save && quit" << "Speichern und beenden";
        QTest::newRow("entity") << "Fish &amp; chips" << "Fisch &amp; Pommes";
        QTest::newRow("accelerator moved") << "&Open" << "Ö&ffnen";
        // Neither the translated attribute value nor the capitalised tag name is reported.
        QTest::newRow("attribute translated") << R"(<a title="Help">?</a>)" << R"(<A title="Hilfe">?</a>)";
        QTest::newRow("short text kept") << "OK" << "OK";
        QTest::newRow("marker kept") << "See #3#" << "Siehe #3#";
        QTest::newRow("inno line breaks kept") << "Welcome%n%nClick Next." << "Willkommen%n%nKlicken Sie auf Weiter.";
        // "%%n" is a written percent sign followed by "n", not the Inno line break "%n".
        QTest::newRow("written percent before n") << "100%%normal" << "100%%normal";
        QTest::newRow("empty translation of blanks") << "  " << "  ";
    }

    void acceptsSoundTranslations()
    {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QCOMPARE(describe(checkTranslation(source, translation)), QStringList());
    }

    // The check pairs lines by key: comments, numbers and empty texts are
    // not checked, and a key only one file has is reported once, at its line.
    void checksTranslatableLinesOnly()
    {
        const QStringList source{"[Buttons]", "; Copy %1", "OK=&OK", "Count=12", "Msg=Copy %1", "Extra=x"};
        const QStringList destination{"[Buttons]", "; Kopiere", "OK=Okay", "Count=13", "Nachricht=Kopiere %1"};
        // Zero leading lines, "=" as separator and ";" as start prefix, which makes the second
        // lines comments.
        const QList<LineProblem> problems = checkTranslatedLines(source, destination, CheckRules(0, "=", ";"));
        QCOMPARE(describe(problems), QStringList({"3/3 accelerator: 0 accelerators instead of 1",
                                                  "5/0 key: not in the source: Nachricht",
                                                  "0/5 key: not in the translation: Msg",
                                                  "0/6 key: not in the translation: Extra"}));
    }

    // Real translations, each cut down to its line from the corpus (or, where
    // the corpus has no example, to one like those seen in real files), with
    // the kinds the check must and must not report.
    void readsRealTranslations_data()
    {
        // The file name decides, through textFormatOfFile, how texts are read. The two lists name
        // kinds that must and must not appear; other kinds may also be reported.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("sourceLine");
        QTest::addColumn<QString>("translatedLine");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QStringList>("notReported");
        const QString properties = QStringLiteral("JabRef_de.properties");
        // .properties texts are compared as Java reads them.
        QTest::newRow("\\u0009 is a tab")
            << properties << "=" << R"(Column\ separator=Column separator:\t)"
            << R"(Column\ separator=Spaltentrenner:\u0009)" << QStringList() << QStringList{"escape"};
        // In a file of another format the two are compared as written, so the escape is reported.
        QTest::newRow("\\u0009 written in another file") << "columns.lng" << "=" << R"(Separator=Column separator:\t)"
                                                         << R"(Separator=Spaltentrenner:\u0009)"
                                                         << QStringList{"escape"} << QStringList();
        // In .properties the escaped quote reads as a plain quote, and the escaped blanks of the
        // key do not break the pairing by key.
        QTest::newRow("escaped quote is a quote")
            << properties << "=" << R"(Error\ occurred\ while\ executing\ the\ command\ \"%0\".=Error occurred while executing the command \"%0\".)"
            << R"(Error\ occurred\ while\ executing\ the\ command\ "%0".=Während der Ausführung des Befehls "%0" ist ein Fehler aufgetreten.)"
            << QStringList() << QStringList{"escape", "key", "qt"};
        QTest::newRow("escaped quote in another file")
            << "errors.lng" << "=" << R"(Error=Error occurred while executing the command \"%0\".)"
            << R"(Error=Während der Ausführung des Befehls "%0" ist ein Fehler aufgetreten.)"
            << QStringList{"escape"} << QStringList{"qt"};
        QTest::newRow("accelerator before an escaped letter")
            << "Messages_el.properties" << "=" << "Library=&Library"
            << R"(Library=&\u0392\u03b9\u03b2\u03bb\u03b9\u03bf\u03b8\u03ae\u03ba\u03b7)" << QStringList()
            << QStringList{"accelerator", "untranslated"};
        // The translation is the source with its escaped blanks written out, so it reads as
        // untranslated but raises no key or blank problem.
        QTest::newRow("escaped blanks left as they were")
            << "JabRef_zh_CN.properties" << "="
            << R"(Please\ move\ the\ cursor\ into\ the\ document\ text.=Please\ move\ the\ cursor\ into\ the\ document\ text.)"
            << R"(Please\ move\ the\ cursor\ into\ the\ document\ text.=Please move the cursor into the document text.)"
            << QStringList{"untranslated"} << QStringList{"key", "blanks"};
        // The escaped "\=" in the key is not the separator, so the key is split at the first plain
        // "=".
        QTest::newRow("key with an escaped separator")
            << properties << "="
            << R"(This\ only\ affects\ unfielded\ terms.\ For\ using\ RegEx\ in\ a\ fielded\ term,\ use\ \=~\ operator.=This only affects unfielded terms. For using RegEx in a fielded term, use =~ operator.)"
            << R"(This\ only\ affects\ unfielded\ terms.\ For\ using\ RegEx\ in\ a\ fielded\ term,\ use\ \=~\ operator.=Dies betrifft nur Felder ohne Feldnamen. Um RegEx in einem Feld mit Feldnamen zu verwenden, benutzen Sie den \=~ Operator.)"
            << QStringList() << QStringList{"key", "escape", "untranslated"};
        // An empty translation is reported, and only as that.
        QTest::newRow("empty translation")
            << properties << "="
            << R"(Allow\ sending\ journal\ title\ and\ ISSN\ to\ Crossref\ and\ OpenAlex\ for\ fetching\ journal\ information=Allow sending journal title and ISSN to Crossref and OpenAlex for fetching journal information)"
            << R"(Allow\ sending\ journal\ title\ and\ ISSN\ to\ Crossref\ and\ OpenAlex\ for\ fetching\ journal\ information=)"
            << QStringList{"empty"} << QStringList{"untranslated", "blanks"};
        // An empty translation reports only "empty", not each placeholder it lacks.
        QTest::newRow("empty translation of placeholders") << "setup.lng" << "=" << "Title=%1 - %2" << "Title="
                                                           << QStringList{"empty"} << QStringList{"qt"};
        // Brace names hold letters, digits, "_", "." and "-".
        QTest::newRow("dotted brace name dropped") << "help.lng" << "=" << "WikiHint=See {base.wiki.url} for help"
                                                   << "WikiHint=Siehe die Hilfe" << QStringList{"brace"}
                                                   << QStringList();
        // Brace names with dots and hyphens are kept in a changed order, so no brace problem
        // arises.
        QTest::newRow("dotted and hyphenated brace names kept")
            << "views.lng" << "=" << "Heading={archivedlsview.view.heading} ({page-count})"
            << "Heading=({page-count}) {archivedlsview.view.heading}" << QStringList() << QStringList{"brace"};
        // Only what has the form of a tag is one.
        QTest::newRow("words in angle brackets")
            << "russian.txt" << ":" << "STR_GAME_SAVELOAD_NOT_AVAILABLE                                 :<not available>"
            << "STR_GAME_SAVELOAD_NOT_AVAILABLE                                 :<недоступно>" << QStringList()
            << QStringList{"tag"};
        QTest::newRow("capitalised words in angle brackets") << "profiles.lng" << "=" << "Profile=<Current Settings>"
                                                             << "Profile=<Aktuelle Einstellungen>" << QStringList()
                                                             << QStringList{"tag"};
        QTest::newRow("tag lost")
            << properties << "="
            << R"(<b>All\ Entries</b>\ (this\ group\ cannot\ be\ edited\ or\ removed)=<b>All Entries</b> (this group cannot be edited or removed))"
            << R"(<b>All\ Entries</b>\ (this\ group\ cannot\ be\ edited\ or\ removed)=<b>Alle Einträge (diese Gruppe kann nicht verändert oder gelöscht werden))"
            << QStringList{"tag"} << QStringList{"key"};
        QTest::newRow("tags kept around an equals sign")
            << "messages_ko.properties" << "="
            << "xpath_extractor_user_namespaces=<html>Namespaces aliases list <br>(prefix=full namespace, 1 per line) :</html>"
            << R"(xpath_extractor_user_namespaces=<html>네임스페이스들의 별칭 목록 <br>(prefix=전체 네임스페이스, 한 줄에 하나씩)\:</html>)"
            << QStringList() << QStringList{"tag", "escape"};
        // Untranslated counts what is left without placeholders, markers and escapes.
        QTest::newRow("placeholders only")
            << "russian.txt" << ":" << "STR_TINY_BLACK_HEIGHT                                           :{TINY_FONT}{BLACK}{HEIGHT}"
            << "STR_TINY_BLACK_HEIGHT                                           :{TINY_FONT}{BLACK}{HEIGHT}"
            << QStringList() << QStringList{"untranslated"};
        // The short words left between the placeholders are too few to count as untranslated.
        QTest::newRow("short words between placeholders") << "position.lng" << "=" << "Where=Position %1$s in %2$s"
                                                          << "Where=Position %1$s in %2$s" << QStringList()
                                                          << QStringList{"untranslated"};
        // With "the list" added, what is left is long enough to count.
        QTest::newRow("long text left as it was") << "position.lng" << "=" << "Where=Position %1$s in the list %2$s"
                                                  << "Where=Position %1$s in the list %2$s"
                                                  << QStringList{"untranslated"} << QStringList{"printf"};
        // A printf conversion ends in a letter that stands alone.
        QTest::newRow("number placeholder before a word")
            << properties << "=" << R"(Names\ are\ not\ in\ the\ standard\ %0\ format.=Names are not in the standard %0 format.)"
            << R"(Names\ are\ not\ in\ the\ standard\ %0\ format.=Namen entsprechen nicht dem Standard %0-Format)"
            << QStringList() << QStringList{"printf", "qt"};
        // With "%0" dropped, the numbered placeholder is reported missing, and still no printf
        // problem appears.
        QTest::newRow("number placeholder before a word dropped")
            << properties << "=" << R"(Names\ are\ not\ in\ the\ standard\ %0\ format.=Names are not in the standard %0 format.)"
            << R"(Names\ are\ not\ in\ the\ standard\ %0\ format.=Namen entsprechen nicht dem Standardformat)"
            << QStringList{"qt"} << QStringList{"printf"};
    }

    void readsRealTranslations()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, separator);
        QFETCH(QString, sourceLine);
        QFETCH(QString, translatedLine);
        QFETCH(QStringList, reported);
        QFETCH(QStringList, notReported);
        // The fourth argument gives the text format found from the file name; there are no leading
        // lines and no start prefix.
        const CheckRules rules(0, separator, QString(), textFormatOfFile(fileName));
        QStringList kinds;
        // Each file is a single line, so every problem belongs to that pair.
        for (const LineProblem& problem : checkTranslatedLines({sourceLine}, {translatedLine}, rules))
            kinds << placeholderKindName(problem.problem.kind);
        const QString found = kinds.join(QStringLiteral(", "));
        for (const QString& kind : std::as_const(reported))
            QVERIFY2(kinds.contains(kind), qPrintable(kind + QStringLiteral(" not in: ") + found));
        for (const QString& kind : std::as_const(notReported))
            QVERIFY2(!kinds.contains(kind), qPrintable(kind + QStringLiteral(" in: ") + found));
    }

    // The tokens a translation must keep, where they are and what they are;
    // the machine translation protects them by this list.
    void listsProtectedTokens_data()
    {
        // Each row gives a text and the expected tokens as "kind@position text", in the order
        // found.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tokens");
        // Positions are character offsets: "%1$s of " is 8 characters, so "%d" is at 8.
        QTest::newRow("printf") << "%1$s of %d, %-5.2f%% and %lu" << QStringList{"printf@0 %1$s", "printf@8 %d",
                                                                                 "printf@12 %-5.2f", "printf@18 %%",
                                                                                 "printf@25 %lu"};
        // "%0" in "%0-Format" is listed, while "100% sure" and "%100" give no token.
        QTest::newRow("qt, printf and text") << "%1 %L2 %0-Format 100% sure %100"
                                             << QStringList{"qt@0 %1", "qt@3 %L2", "qt@7 %0"};
        // "\x" is not listed as an escape, and "%n" is listed under the escape kind.
        QTest::newRow("escapes") << R"(a\nb\"c\\d\x%n)" << QStringList{R"(escape@1 \n)", R"(escape@4 \")",
                                                                       R"(escape@7 \\)", "escape@12 %n"};
        // "{}" and "{P \"\" s}" are not listed.
        QTest::newRow("braces") << "{0} {name} {base.wiki.url} {0,number,#} {page-count} {} {P \"\" s}"
                                << QStringList{"brace@0 {0}", "brace@4 {name}", "brace@11 {base.wiki.url}",
                                               "brace@27 {0,number,#}", "brace@40 {page-count}"};
        // "<not available>" and "< b>" are not listed, while "<a-b>" and tags with attributes or a
        // closing slash are.
        QTest::newRow("tags") << R"(<b>x</b> <br/> <br /> <a href="%s">y</a> <not available> <a-b> < b>)"
                              << QStringList{"tag@0 <b>", "tag@4 </b>", "tag@9 <br/>", "tag@15 <br />",
                                             R"(tag@22 <a href="%s">)", "tag@36 </a>", "tag@57 <a-b>"};
        // "# 3#" and "##" are not markers.
        QTest::newRow("markers") << "#0# and #12#, # 3#, ##" << QStringList{"marker@0 #0#", "marker@8 #12#"};
    }

    void listsProtectedTokens()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tokens);
        QStringList listed;
        // Each token's position and length index into the text, so mid gives the token as written.
        for (const ProtectedToken& token : protectedTokens(text))
            listed << QStringLiteral("%1@%2 %3")
                          .arg(placeholderKindName(token.kind))
                          .arg(token.position)
                          .arg(text.mid(token.position, token.length));
        QCOMPARE(listed, tokens);
    }

    // One line of many thousand placeholders: every one of them is compared.
    void checksLinesOfManyPlaceholders()
    {
        constexpr int kPlaceholders = 40000;
        const QString source = QStringLiteral("%s").repeated(kPlaceholders);
        // One "%s" finds its match. The other 39999 source conversions are missing and the 39999
        // "%d" are extra, all in one problem.
        const QString translation = QStringLiteral("%d").repeated(kPlaceholders - 1) + QStringLiteral("%s");
        const QList<PlaceholderProblem> problems = checkTranslation(source, translation);
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems.at(0).detail, ProblemDetail::MissingAndExtra);
        // The first argument lists the missing pieces and the second the extra ones, each joined
        // with blanks.
        const QStringList missing = problems.at(0).arguments.at(0).split(QLatin1Char(' '));
        const QStringList extra = problems.at(0).arguments.at(1).split(QLatin1Char(' '));
        QCOMPARE(missing.size(), kPlaceholders - 1);
        QCOMPARE(extra.size(), kPlaceholders - 1);
        QCOMPARE(missing.count(QStringLiteral("%s")), kPlaceholders - 1);
        QCOMPARE(extra.count(QStringLiteral("%d")), kPlaceholders - 1);
    }

    // The list of problems speaks the interface language; a language file
    // without these words gets the built-in ones of its language.
    void wordsComeFromTheLanguageFile_data()
    {
        // Each row gives a language file's name, the lines under its [MESSAGES] section, and the
        // words expected for the kind and the detail.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<QString>("detail");
        // Words in the file win over the built-in ones.
        QTest::newRow("from the file") << "the_zov_FR.lng"
                                       << QByteArray("MsgCheckKindQt=variable numérotée\r\n"
                                                     "MsgCheckMissingExtra=manquant : %1 ; en trop : %2\r\n")
                                       << "variable numérotée" << "manquant : %1 ; en trop : %2";
        // These rows differ only in the file name's ending, which picks the built-in words when
        // the file has none.
        QTest::newRow("built-in German") << "the_zov_DE.lng" << QByteArray() << "nummerierter Platzhalter"
                                         << "fehlt: %1; zusätzlich: %2";
        QTest::newRow("built-in English") << "the_zov_XX.lng" << QByteArray() << "numbered placeholder"
                                          << "missing %1; extra %2";
    }

    void wordsComeFromTheLanguageFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, messages);
        QFETCH(QString, kindName);
        QFETCH(QString, detail);
        // A fresh folder for each row, so no earlier language file is read.
        QTemporaryDir folder;
        const QString languageFile = folder.filePath(fileName);
        QFile file(languageFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A UTF-8 byte order mark and the section header come first; with no messages the file has
        // only the header.
        file.write("\xEF\xBB\xBF[MESSAGES]\r\n" + messages);
        file.close();
        // "Copy %1" translated as "Kopiere %2" gives exactly one numbered-placeholder problem, as
        // in findsBrokenPieces.
        const QList<PlaceholderProblem> problems = checkTranslation(QStringLiteral("Copy %1"), QStringLiteral("Kopiere %2"));
        QCOMPARE(problems.size(), 1);
        const ProblemTexts texts(languageFile);
        QCOMPARE(texts.kindName(problems.at(0).kind), kindName);
        QCOMPARE(texts.detail(problems.at(0)), detail);
    }
};

QTEST_GUILESS_MAIN(TestPlaceholderCheck)
#include "tst_placeholdercheck.moc"
