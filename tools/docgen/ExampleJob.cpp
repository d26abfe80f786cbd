/*
 * Writes the example's language files into one folder, describes the two releases as jobs that
 * point at them, and answers for the web translator with the German of release 2.0's new texts.
 * The constructor writes release 1.0 in English and German and release 2.0 in English, then fills
 * m_german from kNewTexts. earlierJob and newJob share every field except the version and the two
 * file paths. translated looks up each line of a block in m_german, so it only knows the texts
 * that kNewTexts lists.
 */
#include "ExampleJob.h"

#include "core/text/LineEncoding.h"
#include "core/translate/TextBlocks.h"

#include <QFile>
#include <QStringList>

#include <iterator>

namespace {

// Release 1.0 uses CRLF line ends, a first line starting with ";", and "key=text" pairs under
// bracketed sections.
const char kEarlierSource[] = "; TinyNotes 1.0 - English\r\n"
                              "[Menu]\r\nFile=&File\r\nEdit=&Edit\r\nHelp=&Help\r\n"
                              "[Buttons]\r\nOK=OK\r\nCancel=Cancel\r\nSave=&Save\r\n"
                              "[Messages]\r\nSaved=The note was saved.\r\n";

// Every key of the English 1.0 file has a value here, in the same order, so none of release 1.0's
// texts is left without a German text.
const char kEarlierTranslation[] = "; TinyNotes 1.0 - Deutsch\r\n"
                                   "[Menu]\r\nFile=&Datei\r\nEdit=&Bearbeiten\r\nHelp=&Hilfe\r\n"
                                   "[Buttons]\r\nOK=OK\r\nCancel=Abbrechen\r\nSave=&Speichern\r\n"
                                   "[Messages]\r\nSaved=Die Notiz wurde gespeichert.\r\n";

// Release 2.0's new and changed texts with their German. The greeting's
// translation drops "%2" on purpose.
const char* const kNewTexts[][2] = {
    {"&View", "&Ansicht"},
    {"&Export...", "&Exportieren..."},
    {"The note \"%1\" was saved.", "Die Notiz „%1“ wurde gespeichert."},
    {"%1 notes were deleted.", "%1 Notizen wurden gelöscht."},
    {"Welcome back, %1! You have %2 new notes.", "Willkommen zurück, %1! Sie haben neue Notizen."},
    {"TinyNotes keeps short notes in one file per notebook. Every note has a title, a text and the date of "
     "its last change; the list on the left shows the newest first.",
     "TinyNotes speichert kurze Notizen in einer Datei je Notizbuch. Jede Notiz hat einen Titel, einen Text "
     "und das Datum ihrer letzten Änderung; die Liste links zeigt die neuesten zuerst."},
    {"Type a word into the search field to show only the notes that contain it. The search ignores upper "
     "and lower case, and Esc shows every note again.",
     "Geben Sie ein Wort in das Suchfeld ein, um nur die Notizen zu zeigen, die es enthalten. Die Suche "
     "unterscheidet nicht zwischen Groß- und Kleinschreibung, und Esc zeigt wieder alle Notizen."},
    {"Export writes the chosen notes to a text file or a web page. Choose the notes first, then the format; "
     "the file name is taken from the notebook's name.",
     "Exportieren schreibt die gewählten Notizen in eine Textdatei oder eine Webseite. Wählen Sie zuerst die "
     "Notizen, dann das Format; der Dateiname wird aus dem Namen des Notizbuchs gebildet."},
    {"Once a day TinyNotes copies every notebook to the backup folder set in the options. It keeps the "
     "copies of the last seven days and removes older ones by itself.",
     "Einmal am Tag kopiert TinyNotes jedes Notizbuch in den Sicherungsordner aus den Optionen. Es behält "
     "die Kopien der letzten sieben Tage und entfernt ältere selbst."},
    {"To use the same notebooks on several computers, put them into a shared folder. TinyNotes notices "
     "changes made elsewhere and reloads the notebook when you return to it.",
     "Um dieselben Notizbücher auf mehreren Computern zu nutzen, legen Sie sie in einen gemeinsamen Ordner. "
     "TinyNotes bemerkt Änderungen von anderswo und lädt das Notizbuch neu, wenn Sie zurückkehren."},
    {"Ctrl+N starts a new note, Ctrl+F moves to the search field, Ctrl+S saves at once, and Ctrl+W closes "
     "the notebook after asking about unsaved changes.",
     "Strg+N beginnt eine neue Notiz, Strg+F springt in das Suchfeld, Strg+S speichert sofort, und Strg+W "
     "schließt das Notizbuch, nachdem es nach ungespeicherten Änderungen gefragt hat."},
    {"Your notes never leave this computer unless you export them or put them into a shared folder "
     "yourself. TinyNotes sends no data and asks for no account.",
     "Ihre Notizen verlassen diesen Computer nie, außer Sie exportieren sie oder legen sie selbst in einen "
     "gemeinsamen Ordner. TinyNotes sendet keine Daten und verlangt kein Konto."},
    {"Deleted notes go to the trash first, where they stay for thirty days. Open the trash from the View "
     "menu to bring a note back or to delete it for good.",
     "Gelöschte Notizen kommen zuerst in den Papierkorb und bleiben dort dreißig Tage. Öffnen Sie den "
     "Papierkorb im Menü Ansicht, um eine Notiz zurückzuholen oder endgültig zu löschen."},
    {"Give a note one or more tags by typing them after a hash sign, such as #work. Click a tag in the list "
     "to show all notes that carry it.",
     "Geben Sie einer Notiz ein oder mehrere Schlagwörter, indem Sie sie nach einer Raute schreiben, etwa "
     "#arbeit. Ein Klick auf ein Schlagwort in der Liste zeigt alle Notizen, die es tragen."},
    {"Print puts the open note on paper with its title and date. To print several notes at once, choose them "
     "in the list and use Print from the File menu.",
     "Drucken bringt die geöffnete Notiz mit Titel und Datum aufs Papier. Um mehrere Notizen auf einmal zu "
     "drucken, wählen Sie sie in der Liste und nehmen Drucken im Menü Datei."},
};

// Release 2.0: the texts of 1.0, one of them changed, and the new ones.
QByteArray newSource()
{
    // The first QByteArray makes the whole + chain build a QByteArray rather than add raw
    // pointers. Release 2.0 keeps every 1.0 key and adds View, Export, Deleted and Welcome. It
    // also changes Saved to kNewTexts[2]. Rows 0 to 4 of kNewTexts are placed here by index, so
    // reordering that table changes which key gets which text.
    QByteArray bytes = "; TinyNotes 2.0 - English\r\n"
                       "[Menu]\r\nFile=&File\r\nEdit=&Edit\r\nView=" + QByteArray(kNewTexts[0][0]) + "\r\nHelp=&Help\r\n"
                       "[Buttons]\r\nOK=OK\r\nCancel=Cancel\r\nSave=&Save\r\nExport=" + kNewTexts[1][0] + "\r\n"
                       "[Messages]\r\nSaved=" + kNewTexts[2][0] + "\r\nDeleted=" + kNewTexts[3][0]
                       + "\r\nWelcome=" + kNewTexts[4][0] + "\r\n[Help]\r\n";
    // The ten help keys take rows 5 to 14 of kNewTexts in order, so the table must hold 5 + 10 =
    // 15 rows, which it does. A key added here without a new row would index past the table.
    const char* const helpKeys[] = {"Intro", "Search", "Export", "Backup", "Sync", "Shortcuts", "Privacy",
                                    "Trash", "Tags", "Print"};
    // std::size gives the array's element count, here 10; the cast matches it to the int index.
    for (int index = 0; index < int(std::size(helpKeys)); ++index)
        bytes += QByteArray(helpKeys[index]) + '=' + kNewTexts[5 + index][0] + "\r\n";
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed open or a short write stops the program at once, so no later step reads a missing
    // or partial example file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write the example file %s", qPrintable(path));
}

} // namespace

ExampleJob::ExampleJob(const QString& folder)
    : m_folder(folder)
{
    // The names are appended straight to m_folder, so the folder must end with "/". The German
    // file of release 2.0 is not written here; newJob only names it as the destination.
    writeFile(m_folder + QStringLiteral("TinyNotes-1.0-EN.lng"), kEarlierSource);
    writeFile(m_folder + QStringLiteral("TinyNotes-1.0-DE.lng"), kEarlierTranslation);
    writeFile(m_folder + QStringLiteral("TinyNotes-2.0-EN.lng"), newSource());
    // Both columns are decoded as UTF-8 because the German holds characters such as "ä", "ß" and
    // typographic quotes. Only release 2.0's new and changed texts go into the map; the 1.0 texts
    // do not.
    for (const auto& text : kNewTexts)
        m_german.insert(QString::fromUtf8(text[0]), QString::fromUtf8(text[1]));
}

TrcTrans ExampleJob::earlierJob() const
{
    // The job is built field by field rather than read from any file, so it is the same on every
    // run.
    TrcTrans job;
    job.sProgName = QStringLiteral("TinyNotes");
    job.sProgVersion = QStringLiteral("1.0");
    job.sLangSrc = QStringLiteral("EN");
    job.sLangDest = QStringLiteral("DE");
    job.sLangFileSrc = m_folder + QStringLiteral("TinyNotes-1.0-EN.lng");
    job.sLangFileDest = m_folder + QStringLiteral("TinyNotes-1.0-DE.lng");
    // Counts are kept as strings here, as TrcTrans holds them; "=" and ";" match the pair
    // separator and the first-line mark of the example files.
    job.sEmptyRows = QStringLiteral("0");
    job.sTrenner = QStringLiteral("=");
    job.sStart = QStringLiteral(";");
    job.iEncoding = int(LineEncoding::Utf8);
    // The name equals kBlockTranslator in WindowTour.cpp, the translator whose limit splits the
    // help texts into blocks.
    job.sTranslator = QStringLiteral("DeepL Translator");
    return job;
}

TrcTrans ExampleJob::newJob() const
{
    // Only the version and both paths change, so the program name, languages, separator, comment
    // mark, encoding and translator are the same for both releases.
    TrcTrans job = earlierJob();
    job.sProgVersion = QStringLiteral("2.0");
    job.sLangFileSrc = m_folder + QStringLiteral("TinyNotes-2.0-EN.lng");
    job.sLangFileDest = m_folder + QStringLiteral("TinyNotes-2.0-DE.lng");
    return job;
}

QString ExampleJob::translated(const QString& texts) const
{
    QStringList lines;
    // One unknown line makes the whole answer empty rather than partly translated. For example,
    // "&View\r\n&Export..." gives "&Ansicht\r\n&Exportieren...".
    for (const QString& text : textLines(texts)) {
        const QString german = m_german.value(text);
        // No German text in kNewTexts is empty, so an empty value here can only mean that the
        // English line is not in the map.
        if (german.isEmpty())
            return QString();
        lines.append(german);
    }
    // The lines are joined with CRLF, the same line end the example files use.
    return lines.join(QStringLiteral("\r\n"));
}
