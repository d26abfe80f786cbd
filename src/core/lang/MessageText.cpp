/*
 * Gives the user-facing text for a message key. The language file's stored text wins, and
 * otherwise a built-in English or German text is used, chosen by the language file's name. The
 * built-in texts hold numbered placeholders such as %1 and %2 for the caller to fill.
 * builtInMessageKeys lists every key that has a built-in fallback, so callers can tell which keys
 * are always answered without a language file.
 */
#include "core/lang/MessageText.h"

#include "core/lang/Messages.h"

#include <QFileInfo>
#include <QHash>

namespace {

// A built-in message in its two languages, kept as UTF-8 byte literals and converted only when
// asked for. This is why the German umlauts and typographic quotes in the table depend on the
// source being stored as UTF-8.
struct BuiltInText
{
    // The text shown for every language file whose name does not end in "_DE".
    const char* english;
    // The text shown for a language file whose base name ends in "_DE", in any case.
    const char* german;
};

// clang-format off
const QHash<QString, BuiltInText> kBuiltInTexts = {
    {QStringLiteral("MsgBlocksNote"),
     {"The texts are longer than %1 takes at once (%2 characters). Either click \"Next\" and have the file translated as a document, as described above, or translate it in blocks: the block below is on the clipboard. Click \"Open translator\", paste the block there, copy its translation and click \"Take translation\"; the next block then goes on the clipboard.",
      "Die Texte sind länger, als %1 auf einmal annimmt (%2 Zeichen). Klicken Sie entweder auf „Weiter“ und lassen Sie die Datei wie oben beschrieben als Dokument übersetzen, oder übersetzen Sie sie in Blöcken: Der Block unten liegt in der Zwischenablage. Klicken Sie auf „Übersetzer öffnen“, fügen Sie den Block dort ein, kopieren Sie seine Übersetzung und klicken Sie auf „Übersetzung übernehmen“; danach liegt der nächste Block in der Zwischenablage."}},
    {QStringLiteral("MsgBlockOf"),
     {"Block %1 of %2",
      "Block %1 von %2"}},
    {QStringLiteral("MsgBlockChars"),
     {"%1 characters in this block",
      "%1 Zeichen in diesem Block"}},
    {QStringLiteral("MsgBlockTextTooLong"),
     {"Text %1 alone is longer than the translator takes at once (%2 characters); it forms a block of its own. The translator may cut it short: please check its translation.",
      "Text %1 allein ist länger, als der Übersetzer auf einmal annimmt (%2 Zeichen); er bildet einen eigenen Block. Der Übersetzer kürzt ihn womöglich: Bitte prüfen Sie seine Übersetzung."}},
    {QStringLiteral("MsgBlockLinesDiffer"),
     {"The clipboard holds %1 lines, the block has %2. Take it all the same? Lines past the block's end are then left out, and missing lines keep their source text. Choose \"No\" to try the block again: it is back on the clipboard, to paste into the translator and copy its whole translation.",
      "Die Zwischenablage enthält %1 Zeilen, der Block hat %2. Trotzdem übernehmen? Zeilen über das Blockende hinaus entfallen dann, fehlende Zeilen behalten ihren Quelltext. Wählen Sie „Nein“, um den Block erneut zu versuchen: Er liegt wieder in der Zwischenablage, zum Einfügen in den Übersetzer und Kopieren seiner ganzen Übersetzung."}},
    {QStringLiteral("MsgBlocksAllIn"),
     {"Every block's translation is in. Click \"Next\".",
      "Die Übersetzungen aller Blöcke sind übernommen. Klicken Sie auf „Weiter“."}},
    {QStringLiteral("MsgBlocksMerge"),
     {"Step 3: Every block's translation is in. Click \"Next\" to put the translations into the destination file.",
      "Schritt 3: Die Übersetzungen aller Blöcke sind übernommen. Klicken Sie auf „Weiter“, um sie in die Zieldatei einzusetzen."}},
    {QStringLiteral("MsgCheckKindPrintf"),
     {"printf placeholder",
      "printf-Platzhalter"}},
    {QStringLiteral("MsgCheckKindQt"),
     {"numbered placeholder",
      "nummerierter Platzhalter"}},
    {QStringLiteral("MsgCheckKindBrace"),
     {"brace placeholder",
      "Platzhalter in Klammern"}},
    {QStringLiteral("MsgCheckKindEscape"),
     {"escape sequence",
      "Escape-Sequenz"}},
    {QStringLiteral("MsgCheckKindAccelerator"),
     {"accelerator",
      "Tastenkürzel"}},
    {QStringLiteral("MsgCheckKindTag"),
     {"tag",
      "Tag"}},
    {QStringLiteral("MsgCheckKindMarker"),
     {"marker",
      "Marke"}},
    {QStringLiteral("MsgCheckKindBlanks"),
     {"blanks",
      "Leerzeichen"}},
    {QStringLiteral("MsgCheckKindUntranslated"),
     {"untranslated",
      "unübersetzt"}},
    {QStringLiteral("MsgCheckKindEmpty"),
     {"empty",
      "leer"}},
    {QStringLiteral("MsgCheckKindKey"),
     {"key",
      "Schlüssel"}},
    {QStringLiteral("MsgCheckMissing"),
     {"missing %1",
      "fehlt: %1"}},
    {QStringLiteral("MsgCheckExtra"),
     {"extra %1",
      "zusätzlich: %1"}},
    {QStringLiteral("MsgCheckMissingExtra"),
     {"missing %1; extra %2",
      "fehlt: %1; zusätzlich: %2"}},
    {QStringLiteral("MsgCheckLeadingBlanks"),
     {"%1 leading blanks instead of %2",
      "%1 Leerzeichen am Anfang statt %2"}},
    {QStringLiteral("MsgCheckTrailingBlanks"),
     {"%1 trailing blanks instead of %2",
      "%1 Leerzeichen am Ende statt %2"}},
    {QStringLiteral("MsgCheckAccelerators"),
     {"%1 accelerators instead of 1",
      "%1 Tastenkürzel statt 1"}},
    {QStringLiteral("MsgCheckSameAsSource"),
     {"same as the source",
      "gleich der Quelle"}},
    {QStringLiteral("MsgCheckEmpty"),
     {"the translation is empty",
      "die Übersetzung ist leer"}},
    {QStringLiteral("MsgCheckKeyMissing"),
     {"not in the translation: %1",
      "fehlt in der Übersetzung: %1"}},
    {QStringLiteral("MsgCheckKeyExtra"),
     {"not in the source: %1",
      "fehlt in der Quelle: %1"}},
    {QStringLiteral("MsgErrorJobFileNotLoaded"),
     {"The job file could not be read when the program started. So that no translation jobs are lost, it is not overwritten; the change has not been saved. Please check the file and restart Zovanta.",
      "Die Auftragsdatei konnte beim Programmstart nicht gelesen werden. Damit keine Übersetzungsaufträge verloren gehen, wird sie nicht überschrieben; die Änderung wurde nicht gespeichert. Bitte prüfen Sie die Datei und starten Sie Zovanta neu."}},
    {QStringLiteral("MsgMergeCountMismatch"),
     {"The translation has %1 lines, step 1 extracted %2 texts. Please check the result: translations may have shifted by some lines.",
      "Die Übersetzung hat %1 Zeilen, Schritt 1 hat %2 Texte ausgelesen. Bitte prüfen Sie das Ergebnis: Übersetzungen können um Zeilen verrutscht sein."}},
    {QStringLiteral("MsgErrorReadFile"),
     {"Could not read the file %1: %2",
      "Die Datei %1 konnte nicht gelesen werden: %2"}},
    {QStringLiteral("MsgErrorWriteFile"),
     {"Could not write the file %1: %2",
      "Die Datei %1 konnte nicht geschrieben werden: %2"}},
    {QStringLiteral("MsgErrorReadSettings"),
     {"Could not read the settings file %1: %2",
      "Die Einstellungsdatei %1 konnte nicht gelesen werden: %2"}},
    {QStringLiteral("MsgErrorWriteSettings"),
     {"Could not write the settings file %1: %2",
      "Die Einstellungsdatei %1 konnte nicht geschrieben werden: %2"}},
    {QStringLiteral("MsgErrorSourceMissing"),
     {"Source file not found: %1",
      "Quelldatei nicht gefunden: %1"}},
    {QStringLiteral("MsgErrorSourceNotFile"),
     {"The source %1 is not a regular file (it is a folder, a device or a pipe). Please choose a language file.",
      "Die Quelle %1 ist keine gewöhnliche Datei (sondern ein Ordner, ein Gerät oder eine Pipe). Bitte wählen Sie eine Sprachdatei."}},
    {QStringLiteral("MsgAskEncodingLoss"),
     {"%1 lines of the source file are not valid %2 and would be changed, the first of them line %3. Go on anyway? Choose No to go back and pick another encoding.",
      "%1 Zeilen der Quelldatei sind kein gültiges %2 und würden verändert, die erste davon ist Zeile %3. Trotzdem fortfahren? Wählen Sie Nein, um eine andere Kodierung zu wählen."}},
    {QStringLiteral("MsgErrorGeneral"),
     {"The document or web page could not be opened.",
      "Das Dokument bzw. die Webseite konnte nicht geöffnet werden."}},
    {QStringLiteral("MsgOpenFailedCopied"),
     {"The address or path has been copied to the clipboard: paste it into your browser or file manager.",
      "Adresse bzw. Pfad wurden in die Zwischenablage kopiert: Fügen Sie sie in Ihren Browser oder Dateimanager ein."}},
    {QStringLiteral("MsgOpenFailedTextsKept"),
     {"Please open this address in your browser yourself. The texts to translate stay on the clipboard.",
      "Bitte öffnen Sie diese Adresse selbst in Ihrem Browser. Die zu übersetzenden Texte bleiben in der Zwischenablage."}},
    {QStringLiteral("MsgAskDiscardJob"),
     {"Discard your entries and close the wizard? The job is not stored.",
      "Ihre Eingaben verwerfen und den Assistenten schließen? Der Auftrag wird nicht gespeichert."}},
    {QStringLiteral("MsgClipboardNotTranslated"),
     {"The clipboard still holds the texts Zovanta put there for the translator: the translation has not been copied yet. Copy the translated text in the browser (Ctrl+A, Ctrl+C) and try again.",
      "Die Zwischenablage enthält noch die Texte, die Zovanta für den Übersetzer dort abgelegt hat: Die Übersetzung wurde noch nicht kopiert. Kopieren Sie den übersetzten Text im Browser (Strg+A, Strg+C) und versuchen Sie es erneut."}},
    {QStringLiteral("MsgAskDropBlocks"),
     {"Translations of blocks have been taken already. With another translator the texts are split anew and these translations are dropped. Change the translator all the same?",
      "Es wurden bereits Übersetzungen von Blöcken übernommen. Mit einem anderen Übersetzer werden die Texte neu aufgeteilt und diese Übersetzungen verworfen. Den Übersetzer trotzdem wechseln?"}},
    {QStringLiteral("MsgMergeEmptyClipboard"),
     {"The clipboard holds no text, so nothing was merged. Copy the translated page in the browser (Ctrl+A, Ctrl+C) and click Next again; keep the browser open until then.",
      "Die Zwischenablage enthält keinen Text, daher wurde nichts eingefügt. Kopieren Sie die übersetzte Seite im Browser (Strg+A, Strg+C) und klicken Sie erneut auf Weiter; lassen Sie den Browser bis dahin geöffnet."}},
    {QStringLiteral("MsgMergeNoMarker"),
     {"No marker of the destination file was replaced, so nothing was merged. The clipboard may hold something other than the translated page, or the destination was changed since step 1. Please copy the translated page again or go back to step 1.",
      "Keine Marke der Zieldatei wurde ersetzt, daher wurde nichts eingefügt. Die Zwischenablage enthält vielleicht etwas anderes als die übersetzte Seite, oder die Zieldatei wurde seit Schritt 1 verändert. Bitte kopieren Sie die übersetzte Seite erneut oder gehen Sie zurück zu Schritt 1."}},
    {QStringLiteral("MsgErrorJobFileDamaged"),
     {"The job file %1 is damaged: its size line \"%2\" asks for more columns or rows than its %3 lines can hold. It is left as it is; please repair or remove it.",
      "Die Auftragsdatei %1 ist beschädigt: Ihre Größenzeile „%2“ verlangt mehr Spalten oder Zeilen, als ihre %3 Zeilen fassen können. Sie bleibt unverändert; bitte reparieren oder entfernen Sie sie."}},
    {QStringLiteral("MsgReasonDiskFull"),
     {"the disk is full",
      "der Datenträger ist voll"}},
    {QStringLiteral("MsgReasonIsFolder"),
     {"a folder has this name",
      "ein Ordner trägt diesen Namen"}},
    {QStringLiteral("MsgReasonDanglingLink"),
     {"it is a link to a file that does not exist",
      "sie ist eine Verknüpfung auf eine Datei, die es nicht gibt"}},
    {QStringLiteral("MsgReasonNoFolder"),
     {"its folder does not exist",
      "ihr Ordner existiert nicht"}},
    {QStringLiteral("MsgReasonReadOnlyFolder"),
     {"its folder is read-only",
      "ihr Ordner ist schreibgeschützt"}},
    {QStringLiteral("MsgReasonReadOnlyFile"),
     {"the file is read-only",
      "die Datei ist schreibgeschützt"}},
    {QStringLiteral("MsgReasonNotFound"),
     {"the file does not exist",
      "die Datei existiert nicht"}},
    {QStringLiteral("MsgReasonNotRegular"),
     {"it is not a regular file (a device or a pipe)",
      "sie ist keine gewöhnliche Datei (ein Gerät oder eine Pipe)"}},
    {QStringLiteral("MsgReasonNoPermission"),
     {"access is denied",
      "der Zugriff wird verweigert"}},
    {QStringLiteral("MsgReasonNotRead"),
     {"it could not be read, so it is not written over",
      "sie konnte nicht gelesen werden und wird daher nicht überschrieben"}},
};
// clang-format on

bool isGermanFile(const QString& languageFile)
{
    // completeBaseName drops only the last suffix, so "app_de.lng" gives "app_de" and counts as
    // German, while "app_DE.old.lng" gives "app_DE.old" and does not. An empty path has an empty
    // base name and gets English.
    return QFileInfo(languageFile).completeBaseName().endsWith(QLatin1String("_DE"), Qt::CaseInsensitive);
}

} // namespace

// Each key appears once, since the keys come from a hash.
QStringList builtInMessageKeys()
{
    // QHash gives its keys in no fixed order, so a caller that needs a stable order must sort
    // them.
    return kBuiltInTexts.keys();
}

// Lookup runs in two stages, the language file first and then the built-in table. A key the
// language file lacks still shows a sensible text as long as it is built in.
QString messageText(const QString& key, const QString& languageFile)
{
    // An entry that is present in the language file but empty counts as missing and falls through
    // to the built-in text.
    const QString stored = lookupLngMessage(key, languageFile).text;
    if (!stored.isEmpty())
        return stored;
    const auto builtIn = kBuiltInTexts.constFind(key);
    // A key found in neither place gives an empty string, not the key itself.
    if (builtIn == kBuiltInTexts.constEnd())
        return QString();
    // Only the "_DE" file name picks German; any other language file, such as one for Greek, gets
    // the English text whenever it lacks the key.
    return QString::fromUtf8(isGermanFile(languageFile) ? builtIn->german : builtIn->english);
}
