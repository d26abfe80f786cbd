#include "core/lang/MessageText.h"

#include "core/lang/Messages.h"

#include <QFileInfo>
#include <QHash>

namespace {

struct BuiltInText
{
    const char* english;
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
     {"The clipboard holds %1 lines, the block has %2. Take it all the same? Lines past the block's end are then left out, and missing lines keep their source text. Choose \"No\" to copy the whole translation of the block again and take it anew.",
      "Die Zwischenablage enthält %1 Zeilen, der Block hat %2. Trotzdem übernehmen? Zeilen über das Blockende hinaus entfallen dann, fehlende Zeilen behalten ihren Quelltext. Wählen Sie „Nein“, um die ganze Übersetzung des Blocks noch einmal zu kopieren und erneut zu übernehmen."}},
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
    {QStringLiteral("MsgCheckKindService"),
     {"service",
      "Dienst"}},
    {QStringLiteral("MsgServiceTokensLost"),
     {"the service lost %1; the source text stays",
      "der Dienst hat %1 verloren; der Quelltext bleibt"}},
    {QStringLiteral("MsgServiceTokensDoubled"),
     {"the service doubled %1; the source text stays",
      "der Dienst hat %1 verdoppelt; der Quelltext bleibt"}},
    {QStringLiteral("MsgServiceMarkupAdded"),
     {"the service added %1; the source text stays",
      "der Dienst hat %1 hinzugefügt; der Quelltext bleibt"}},
    {QStringLiteral("MsgServiceOrderChanged"),
     {"the service changed the order of %1; the source text stays",
      "der Dienst hat die Reihenfolge von %1 geändert; der Quelltext bleibt"}},
    {QStringLiteral("MsgServiceLineBreak"),
     {"the translation runs over several lines; the source text stays",
      "die Übersetzung läuft über mehrere Zeilen; der Quelltext bleibt"}},
    {QStringLiteral("MsgServiceAcceleratorLost"),
     {"no letter left for the accelerator of \"%1\"; the source text stays",
      "kein Buchstabe mehr für das Tastenkürzel von „%1“; der Quelltext bleibt"}},
    {QStringLiteral("MsgServiceAcceleratorMoved"),
     {"the accelerator moved: \"%1\" is now \"%2\"",
      "das Tastenkürzel ist gewandert: „%1“ ist jetzt „%2“"}},
    {QStringLiteral("MsgServiceNote"),
     {"Step 2: Click \"Translate now\". Zovanta sends the %1 texts to %2 itself and goes on to step 3 once their translations are back.",
      "Schritt 2: Klicken Sie auf „Jetzt übersetzen“. Zovanta schickt die %1 Texte selbst an %2 und geht zu Schritt 3 weiter, sobald ihre Übersetzungen zurück sind."}},
    {QStringLiteral("MsgServiceProgress"),
     {"%1 of %2 texts translated; requests under way: %3",
      "%1 von %2 Texten übersetzt; laufende Anfragen: %3"}},
    {QStringLiteral("MsgServiceRetry"),
     {"The service asks to wait: the texts go again in %1 seconds (attempt %2 of %3).",
      "Der Dienst bittet zu warten: Die Texte werden in %1 Sekunden erneut gesendet (Versuch %2 von %3)."}},
    {QStringLiteral("MsgServiceCancelled"),
     {"Cancelled after %1 of %2 texts. Nothing was written into the destination file; it keeps its markers.",
      "Abgebrochen nach %1 von %2 Texten. In die Zieldatei wurde nichts geschrieben; sie behält ihre Marken."}},
    {QStringLiteral("MsgServiceHowFar"),
     {"The run ended with %1 of %2 texts ready. Nothing was written into the destination file; it keeps its markers.",
      "Der Lauf endete mit %1 von %2 fertigen Texten. In die Zieldatei wurde nichts geschrieben; sie behält ihre Marken."}},
    {QStringLiteral("MsgServiceUnsupported"),
     {"%1 does not translate %2 to %3. It offers: %4",
      "%1 übersetzt nicht von %2 nach %3. Angeboten werden: %4"}},
    {QStringLiteral("MsgServiceKeyRefused"),
     {"%1 refused the key: %2",
      "%1 hat den Schlüssel abgelehnt: %2"}},
    {QStringLiteral("MsgServiceQuota"),
     {"The quota of the key at %1 is used up: %2",
      "Das Kontingent des Schlüssels bei %1 ist aufgebraucht: %2"}},
    {QStringLiteral("MsgServiceNoAnswer"),
     {"%1 did not answer within %2 seconds.",
      "%1 hat nicht innerhalb von %2 Sekunden geantwortet."}},
    {QStringLiteral("MsgServiceRefused"),
     {"%1 refused the texts: %2",
      "%1 hat die Texte abgelehnt: %2"}},
    {QStringLiteral("MsgServiceNoConnection"),
     {"No connection to %1: %2",
      "Keine Verbindung zu %1: %2"}},
    {QStringLiteral("MsgServiceBadAnswer"),
     {"The answer of %1 cannot be read: %2",
      "Die Antwort von %1 ist nicht lesbar: %2"}},
    {QStringLiteral("MsgServiceKeyMissing"),
     {"Please enter the key of %1.",
      "Bitte geben Sie den Schlüssel für %1 ein."}},
    {QStringLiteral("MsgServiceKeyStored"),
     {"The key is kept in the desktop's secret store.",
      "Der Schlüssel wird im Schlüsselbund des Desktops aufbewahrt."}},
    {QStringLiteral("MsgServiceKeyForRun"),
     {"No secret store runs on this desktop, so the key is kept only until Zovanta closes.",
      "Auf diesem Desktop läuft kein Schlüsselbund; der Schlüssel wird daher nur aufbewahrt, bis Zovanta geschlossen wird."}},
    {QStringLiteral("MsgServiceDone"),
     {"Step 3: %1 translated %2 texts; %3 kept their source text (the compare window lists why). Click \"Next\" to put the translations into the destination file.",
      "Schritt 3: %1 hat %2 Texte übersetzt; %3 behielten ihren Quelltext (das Vergleichsfenster nennt den Grund). Klicken Sie auf „Weiter“, um die Übersetzungen in die Zieldatei einzusetzen."}},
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

QString g_languageFile;

bool isGermanFile(const QString& languageFile)
{
    return QFileInfo(languageFile).completeBaseName().endsWith(QLatin1String("_DE"), Qt::CaseInsensitive);
}

} // namespace

void setMessageLanguageFile(const QString& languageFile)
{
    g_languageFile = languageFile;
}

QString messageLanguageFile()
{
    return g_languageFile;
}

QStringList builtInMessageKeys()
{
    return kBuiltInTexts.keys();
}

QString messageText(const QString& key, const QString& languageFile)
{
    const QString stored = lookupLngMessage(key, languageFile).text;
    if (!stored.isEmpty())
        return stored;
    const auto builtIn = kBuiltInTexts.constFind(key);
    if (builtIn == kBuiltInTexts.constEnd())
        return QString();
    return QString::fromUtf8(isGermanFile(languageFile) ? builtIn->german : builtIn->english);
}

QString messageText(const QString& key)
{
    return messageText(key, g_languageFile);
}
