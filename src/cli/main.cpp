// zovanta-cli: the extraction and the merge of language files for scripted use,
// and their translation through a translation service in one go.

#include "cli/CommandLine.h"
#include "cli/ServiceCommand.h"
#include "cli/FailureWords.h"

#include "core/files/SameFile.h"
#include "core/service/ServiceProblems.h"
#include "core/text/LineEncoding.h"
#include "core/text/LineFile.h"
#include "core/translate/EncodingCheck.h"
#include "core/translate/Extraction.h"
#include "core/translate/Merge.h"
#include "core/translate/ProblemTexts.h"
#include "core/translate/TranslationCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <new>
#include <optional>
#include <variant>

namespace {

// The exit codes the usage text promises; complain adds the help hint only for WrongArguments.
enum ExitStatus { Success = 0, Failed = 1, WrongArguments = 2 };

// Printed as it stands for --help or -h. The parser enforces the allowed table in main, not this
// text, so the two must be changed together.
const char kUsage[] =
    "Usage:\n"
    "  zovanta-cli extract --source FILE --dest FILE --texts FILE [--encoding NAME]\n"
    "                      [--skip N] [--separator S] [--prefix P] [--accept-invalid]\n"
    "                      [--line-breaks crlf|source]\n"
    "                      [--reuse-source OLD_SOURCE --reuse-dest OLD_DEST\n"
    "                       [--reuse-encoding NAME]]\n"
    "  zovanta-cli merge --dest FILE --translations FILE [--encoding NAME] [--expect N]\n"
    "  zovanta-cli check --source FILE --dest FILE [--encoding NAME]\n"
    "                    [--separator S] [--prefix P]\n"
    "  zovanta-cli translate --source FILE --dest FILE\n"
    "                    --service apertium|libretranslate|deepl --url URL\n"
    "                    --from CODE --to CODE [--encoding NAME] [--skip N]\n"
    "                    [--separator S] [--prefix P] [--parallel N]\n"
    "                    [--line-breaks crlf|source]\n"
    "                    [--reuse-source OLD_SOURCE --reuse-dest OLD_DEST]\n"
    "  zovanta-cli --help\n"
    "\n"
    "extract  copies the source language file to the destination, replaces every\n"
    "         translatable text there by a numbered marker (#0#, #1#, ...) and\n"
    "         writes the texts, one a line, to the texts file (UTF-8 with its\n"
    "         byte-order mark). A source with lines that are not valid in the\n"
    "         encoding is refused, naming the first of them. A destination that\n"
    "         is there is kept as DEST.bak before it is replaced (\"backup: ...\"),\n"
    "         and the texts file only ever lies beside the destination it\n"
    "         belongs to: an extraction stopped half-way leaves the former pair,\n"
    "         or the destination without a texts file. A destination, texts\n"
    "         file or backup that is a device, a pipe or a socket is refused.\n"
    "merge    puts translated line n in the place of marker n in the destination.\n"
    "         The translations file is UTF-8, with or without a byte-order mark,\n"
    "         or UTF-16 with its mark.\n"
    "check    pairs every line of the destination with the source line of the\n"
    "         same key (within its [section]; a repeated key in order) and\n"
    "         prints what a translator broke, one problem a line:\n"
    "         \"line N: kind: detail\", \"line N (source M): ...\" where the\n"
    "         source line has another number, and \"source line M: key: ...\"\n"
    "         for a key the destination lacks. Kinds: printf, qt, brace,\n"
    "         escape, accelerator, tag, marker, blanks, untranslated, empty,\n"
    "         key. A source named *.properties is read with Java's escapes.\n"
    "translate extracts, has the texts translated by a translation service and\n"
    "         merges them in one go: Apertium's API server, LibreTranslate or\n"
    "         DeepL at the base address URL, from and to the languages CODE\n"
    "         (two-letter codes such as en and es). Placeholders, tags and\n"
    "         markers go as elements the service keeps; a text that loses one\n"
    "         keeps its source text. Prints the texts sent, translated and kept\n"
    "         as source, the merge's counts, what the service broke\n"
    "         (\"line N: service: ...\") and what the check finds. A key, where\n"
    "         the service wants one, is taken from ZOVANTA_API_KEY. When the\n"
    "         service fails nothing is merged: the destination keeps its markers.\n"
    "\n"
    "Options:\n"
    "  --encoding NAME  encoding of the language file: ASCII, BigEndianUnicode,\n"
    "                   Unicode, UTF7 or UTF8 (default UTF8), or a code page:\n"
    "                   windows-1250 to windows-1258, ISO-8859-1 to ISO-8859-15\n"
    "                   (without -12), KOI8-R, KOI8-U, Shift_JIS, EUC-KR, GBK,\n"
    "                   GB18030 or Big5; letter case does not matter\n"
    "  --skip N         number of leading lines left as they are (default 0)\n"
    "  --separator S    separator between key and text (default \"=\")\n"
    "  --prefix P       lines that begin with P are left as they are (default none)\n"
    "  --line-breaks crlf|source\n"
    "                   line breaks of the destination: CR LF (the default), or\n"
    "                   the one that ends the source's first line (LF, CR LF or\n"
    "                   CR) after every line; merge keeps the destination's\n"
    "                   line breaks\n"
    "  --reuse-source OLD_SOURCE, --reuse-dest OLD_DEST\n"
    "                   an earlier release's source and its translation: a text\n"
    "                   whose key had the same text in OLD_SOURCE takes its\n"
    "                   translation from OLD_DEST instead of a marker; both are\n"
    "                   only read. Prints how many texts were reused, changed\n"
    "                   and new, how many earlier keys are gone and how many\n"
    "                   unchanged texts had no usable translation.\n"
    "  --reuse-encoding NAME  encoding of both earlier files (default: --encoding)\n"
    "  --accept-invalid extract even if some lines are not valid in the encoding;\n"
    "                   their invalid bytes become replacement characters\n"
    "  --parallel N     requests to the service at once (default 2)\n"
    "  --expect N       the number of texts the extraction gave; merge warns when\n"
    "                   the translated lines are not as many (default: the\n"
    "                   number of markers in the destination)\n"
    "\n"
    "Exit status: 0 on success, 1 when the operation failed or check found\n"
    "problems, 2 for wrong arguments. translate gives 0 when it wrote the\n"
    "translations into the destination, whatever the check finds.\n";

// The text goes out in the locale's 8-bit encoding, so characters the locale cannot hold may not
// print as written.
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Prefixes the program name, ends the line and returns status unchanged, so a caller can write
// "return complain(...)".
int complain(const QString& message, int status)
{
    print(stderr, QStringLiteral("zovanta-cli: %1\n").arg(message));
    if (status == WrongArguments)
        print(stderr, QStringLiteral("Try \"zovanta-cli --help\".\n"));
    return status;
}

// The encoding index named by the option `name`, or -1.
int encodingOption(const CommandLine& line, const QString& name = QStringLiteral("encoding"),
                   const QString& fallback = QStringLiteral("UTF8"))
{
    // An absent option reads as fallback, so no --encoding gives UTF8; a name encodingNamed does
    // not know gives -1.
    const auto encoding = encodingNamed(line.options.value(name, fallback));
    return encoding ? int(*encoding) : -1;
}

// The earlier files of --reuse-source and --reuse-dest, which come together.
QString readEarlierFiles(const CommandLine& line, ExtractionInput& input)
{
    const QString source = line.options.value(QStringLiteral("reuse-source"));
    const QString destination = line.options.value(QStringLiteral("reuse-dest"));
    const bool encodingGiven = line.options.contains(QStringLiteral("reuse-encoding"));
    // Any of the three options turns reuse on. Both paths are then required, so --reuse-encoding
    // alone is an error too.
    if (source.isEmpty() && destination.isEmpty() && !encodingGiven)
        return {};
    if (source.isEmpty() || destination.isEmpty())
        return QStringLiteral("--reuse-source and --reuse-dest go together");
    // --reuse-encoding falls back to --encoding, and that to UTF8, so the earlier files are read
    // like the new ones unless told otherwise.
    const int encodingIndex = encodingOption(line, QStringLiteral("reuse-encoding"),
                                             line.options.value(QStringLiteral("encoding"), QStringLiteral("UTF8")));
    if (encodingIndex < 0)
        return QStringLiteral("unknown encoding \"%1\"").arg(line.options.value(QStringLiteral("reuse-encoding")));
    input.earlier = EarlierFiles{source, destination, encodingIndex};
    return {};
}

// The first required option that is absent or given empty, in the order of required; "--source="
// counts as missing. Returns an empty text when all are there.
QString missingOption(const CommandLine& line, const QStringList& required)
{
    for (const QString& name : required) {
        if (line.options.value(name).isEmpty())
            return QStringLiteral("option --%1 is required").arg(name);
    }
    return {};
}

// The extraction options of --source, --dest, --encoding, --skip,
// --separator, --prefix and the earlier files; an exit status when they are wrong.
std::optional<int> readExtractionInput(const CommandLine& line, ExtractionInput& input)
{
    // Every field is filled before any is checked. The checks then run in this order, and only the
    // first wrong option is reported.
    input.sourcePath = line.options.value(QStringLiteral("source"));
    input.destinationPath = line.options.value(QStringLiteral("dest"));
    input.encodingIndex = encodingOption(line);
    input.separator = line.options.value(QStringLiteral("separator"), QStringLiteral("="));
    input.startPrefix = line.options.value(QStringLiteral("prefix"));
    bool skipIsNumber = false;
    // An absent --skip reads as 0; "abc" fails toInt and "-2" fails the range check below.
    input.leadingLines = line.options.value(QStringLiteral("skip"), QStringLiteral("0")).toInt(&skipIsNumber);

    if (input.encodingIndex < 0)
        return complain(QStringLiteral("unknown encoding \"%1\"").arg(line.options.value(QStringLiteral("encoding"))),
                        WrongArguments);
    if (!skipIsNumber || input.leadingLines < 0)
        return complain(QStringLiteral("--skip needs a whole number of 0 or more"), WrongArguments);
    if (input.separator.isEmpty())
        return complain(QStringLiteral("--separator must not be empty"), WrongArguments);
    const QString lineBreaks = line.options.value(QStringLiteral("line-breaks"), QStringLiteral("crlf"));
    // Case is ignored, so "CRLF" and "Source" work. The default crlf sets nothing and keeps the
    // value ExtractionInput starts with.
    if (lineBreaks.compare(QLatin1String("source"), Qt::CaseInsensitive) == 0)
        input.lineBreaks = DestinationLineBreaks::AsSource;
    else if (lineBreaks.compare(QLatin1String("crlf"), Qt::CaseInsensitive) != 0)
        return complain(QStringLiteral("--line-breaks takes crlf or source"), WrongArguments);
    const QString earlierError = readEarlierFiles(line, input);
    if (!earlierError.isEmpty())
        return complain(earlierError, WrongArguments);
    return std::nullopt;
}

// Extracts and prints the counts; an exit status when it failed.
std::optional<int> extractTexts(const CommandLine& line, const ExtractionInput& input, ExtractionResult& result)
{
    // Checked here so that a mistyped source does not cost the former destination,
    // and a device or a pipe is not read.
    if (!QFileInfo::exists(input.sourcePath))
        return complain(QStringLiteral("source file not found: %1").arg(input.sourcePath), Failed);
    if (!QFileInfo(input.sourcePath).isFile())
        return complain(QStringLiteral("the source is not a regular file: %1").arg(input.sourcePath), Failed);
    // The source is checked before anything is written; a refused source leaves
    // the destination and the texts file as they were.
    const InvalidLines invalidLines = line.options.contains(QStringLiteral("accept-invalid")) ? InvalidLines::Replace
                                                                                           : InvalidLines::Refuse;
    // ExtractTextsToFile does all the writing. Its result is read in this order: the encoding
    // refusal, then the named message keys, then any other error, then notes and counts.
    result = ExtractTextsToFile(input, invalidLines);
    if (const EncodingCheck& check = result.invalidLines; check.changedLines > 0)
        return complain(QStringLiteral("%1: line %2 is not valid %3 (%4 lines would change); choose another "
                                       "--encoding, or give --accept-invalid to extract anyway")
                            .arg(input.sourcePath)
                            .arg(check.firstLine)
                            .arg(encodingItemTexts().at(input.encodingIndex))
                            .arg(check.changedLines),
                        Failed);
    // The failure's words are made once and used by whichever message key matches below.
    const QString why = failureWords(result.failure);
    if (result.messageKey == QLatin1String("MsgErrorDestFile"))
        return complain(QStringLiteral("cannot write the destination: %1").arg(why), Failed);
    if (result.messageKey == QLatin1String("MsgErrorBackup"))
        return complain(QStringLiteral("cannot keep the former destination as a backup, so it is not replaced: %1")
                            .arg(why),
                        Failed);
    if (result.messageKey == QLatin1String("MsgNoItem"))
        return complain(QStringLiteral("no translatable text in the source; the destination is a plain copy"), Failed);
    if (result.messageKey == QLatin1String("MsgReuseSameFile"))
        return complain(QStringLiteral("the earlier files are only read: %1").arg(why), Failed);
    if (result.messageKey == QLatin1String("MsgErrorReuseFile"))
        return complain(QStringLiteral("cannot read the earlier files: %1").arg(why), Failed);
    if (result.isError)
        return complain(QStringLiteral("extraction failed: %1").arg(why), Failed);
    // A result whose skip count differs from the one asked means the source was too short; this is
    // only a warning.
    if (result.leadingLines != input.leadingLines)
        print(stderr, QStringLiteral("zovanta-cli: the source has no more than %1 lines, so --skip is taken as 0\n")
                          .arg(input.leadingLines));
    // Everything carried over from the earlier files is a note, not a failure.
    if (result.messageKey == QLatin1String("MsgNothingToTranslate"))
        print(stderr, QStringLiteral("zovanta-cli: every text was carried over; the destination is complete\n"));
    if (!result.backupPath.isEmpty())
        print(stdout, QStringLiteral("backup: %1\n").arg(QDir::toNativeSeparators(result.backupPath)));
    print(stdout, QStringLiteral("texts: %1\n").arg(result.textCount));
    // The reuse counts print only when earlier files were given.
    if (input.earlier) {
        const ReuseCounts& reuse = result.reuse;
        print(stdout, QStringLiteral("reused: %1\nchanged: %2\nnew: %3\ngone: %4\nunmatched: %5\n")
                          .arg(reuse.reused)
                          .arg(reuse.changed)
                          .arg(reuse.added)
                          .arg(reuse.gone)
                          .arg(reuse.unmatched));
    }
    return std::nullopt;
}

int runExtract(const CommandLine& line)
{
    const QString missing = missingOption(line, {QStringLiteral("source"), QStringLiteral("dest"), QStringLiteral("texts")});
    if (!missing.isEmpty())
        return complain(missing, WrongArguments);
    ExtractionInput input;
    if (const auto status = readExtractionInput(line, input))
        return *status;
    input.tempFilePath = line.options.value(QStringLiteral("texts"));
    // Checked before anything is written, so neither file is touched when both options name one
    // file.
    if (namesSameFile(input.tempFilePath, input.destinationPath))
        return complain(QStringLiteral("--texts and --dest name the same file"), WrongArguments);
    ExtractionResult result;
    // No status back from extractTexts means success.
    return extractTexts(line, input, result).value_or(Success);
}

// Prints a merge's counts and warns when the translated lines are not as
// many as the `expected` texts (when not negative) or the markers.
int reportMerge(const MergeResult& result, int expected)
{
    // A failed merge prints no counts.
    if (!result.ok)
        return complain(QStringLiteral("merge failed: %1").arg(failureWords(result.failure)), Failed);
    print(stdout, QStringLiteral("markers replaced: %1\ntranslated lines: %2\nmarkers left: %3\n")
                      .arg(result.markersReplaced)
                      .arg(result.translatedLines)
                      .arg(result.markersLeft));
    // The extraction's count is the sound one: the destination may hold
    // marker-like text of its own, in keys, comments or placeholders.
    const int texts = expected >= 0 ? expected : result.markerCount;
    // With --expect 40 and 39 translated lines the warning reads "39 translated lines for 40
    // texts". Without --expect it compares against markerCount and says "markers".
    if (result.translatedLines != texts)
        print(stderr, QStringLiteral("zovanta-cli: warning: %1 translated lines for %2 %3; after a missing "
                                     "or an extra line the translations may be on the wrong lines\n")
                          .arg(result.translatedLines)
                          .arg(texts)
                          .arg(expected >= 0 ? QStringLiteral("texts") : QStringLiteral("markers")));
    // A count mismatch is only a warning; the status stays success.
    return Success;
}

int runMerge(const CommandLine& line)
{
    const QString missing = missingOption(line, {QStringLiteral("dest"), QStringLiteral("translations")});
    if (!missing.isEmpty())
        return complain(missing, WrongArguments);
    const QString destination = line.options.value(QStringLiteral("dest"));
    const QString translations = line.options.value(QStringLiteral("translations"));
    const int encodingIndex = encodingOption(line);
    if (encodingIndex < 0)
        return complain(QStringLiteral("unknown encoding \"%1\"").arg(line.options.value(QStringLiteral("encoding"))),
                        WrongArguments);
    bool expectIsNumber = true;
    // An absent --expect reads as -1, meaning "use the marker count". A given -1 is refused below,
    // so -1 can only come from absence.
    const int expected = line.options.value(QStringLiteral("expect"), QStringLiteral("-1")).toInt(&expectIsNumber);
    if (!expectIsNumber || (line.options.contains(QStringLiteral("expect")) && expected < 0))
        return complain(QStringLiteral("--expect needs a whole number of 0 or more"), WrongArguments);
    // Checked before either file is opened.
    if (namesSameFile(destination, translations))
        return complain(QStringLiteral("--translations and --dest name the same file"), WrongArguments);
    // A device or a pipe is neither read (it may block or never end) nor replaced.
    for (const QString& path : {destination, translations}) {
        // Both files are checked before the merge runs, so a missing translations file leaves the
        // destination untouched.
        if (!QFileInfo::exists(path))
            return complain(QStringLiteral("file not found: %1").arg(path), Failed);
        if (!QFileInfo(path).isFile())
            return complain(QStringLiteral("not a regular file (a folder, a device or a pipe): %1").arg(path), Failed);
    }

    return reportMerge(MergeTranslationFile(destination, encodingIndex, translations), expected);
}

// "line N" in the destination; with the source line where its number
// differs, and "source line N" for a key the destination lacks.
QString problemPlace(const LineProblem& problem)
{
    if (problem.line == 0)
        return QStringLiteral("source line %1").arg(problem.sourceLine);
    if (problem.sourceLine == 0 || problem.sourceLine == problem.line)
        return QStringLiteral("line %1").arg(problem.line);
    return QStringLiteral("line %1 (source %2)").arg(problem.line).arg(problem.sourceLine);
}

// The files of --source and --dest as lines; an exit status when one cannot be read.
std::optional<int> readSourceAndDestination(const CommandLine& line, int encodingIndex, QStringList& source,
                                            QStringList& destination)
{
    // The source is read first, then dest, and the first that cannot be read ends it. isFile is
    // false for a missing path, a folder or a device, and all three get the same words.
    for (const auto& [option, lines] : {std::pair{QStringLiteral("source"), &source},
                                        std::pair{QStringLiteral("dest"), &destination}}) {
        const QString path = line.options.value(option);
        if (!QFileInfo(path).isFile())
            return complain(QStringLiteral("file not found: %1").arg(path), Failed);
        // readAllLines fills the caller's list through the pointer, so source and destination are
        // filled in place.
        if (FileFailure failure; !readAllLines(path, LineEncoding(encodingIndex), *lines, failure))
            return complain(QStringLiteral("cannot read %1: %2").arg(path, failureWords(failure)), Failed);
    }
    return std::nullopt;
}

// Prints problems one a line ("line N: kind: detail").
void printLineProblems(const QList<LineProblem>& problems)
{
    // One ProblemTexts, made with an empty text, words the detail of every problem.
    const ProblemTexts english{QString()};
    for (const LineProblem& problem : problems)
        print(stdout, QStringLiteral("%1: %2: %3\n")
                          .arg(problemPlace(problem), placeholderKindName(problem.problem.kind),
                               english.detail(problem.problem)));
}

// Prints what the check finds; returns how many problems it found.
qsizetype printProblems(const QStringList& source, const QStringList& destination, const CheckRules& rules)
{
    // The same checking serves both the check command and the end of translate.
    const QList<LineProblem> problems = checkTranslatedLines(source, destination, rules);
    printLineProblems(problems);
    return problems.size();
}

int runCheck(const CommandLine& line)
{
    const QString missing = missingOption(line, {QStringLiteral("source"), QStringLiteral("dest")});
    if (!missing.isEmpty())
        return complain(missing, WrongArguments);
    const int encodingIndex = encodingOption(line);
    if (encodingIndex < 0)
        return complain(QStringLiteral("unknown encoding \"%1\"").arg(line.options.value(QStringLiteral("encoding"))),
                        WrongArguments);
    const QString separator = line.options.value(QStringLiteral("separator"), QStringLiteral("="));
    if (separator.isEmpty())
        return complain(QStringLiteral("--separator must not be empty"), WrongArguments);

    QStringList source;
    QStringList destination;
    if (const auto status = readSourceAndDestination(line, encodingIndex, source, destination))
        return *status;
    const QString sourcePath = line.options.value(QStringLiteral("source"));
    // check takes no --skip, so 0 leading lines are passed. The text format follows the source's
    // name, so a *.properties source is read with Java's escapes.
    const CheckRules rules(0, separator, line.options.value(QStringLiteral("prefix")), textFormatOfFile(sourcePath));
    // Any problem found gives status 1, as the usage text says.
    return printProblems(source, destination, rules) == 0 ? Success : Failed;
}

int runTranslate(const CommandLine& line)
{
    const QString missing = missingOption(line, {QStringLiteral("source"), QStringLiteral("dest"),
                                                 QStringLiteral("service"), QStringLiteral("url"),
                                                 QStringLiteral("from"), QStringLiteral("to")});
    if (!missing.isEmpty())
        return complain(missing, WrongArguments);
    ExtractionInput input;
    if (const auto status = readExtractionInput(line, input))
        return *status;
    ServiceOptions service;
    if (const QString error = readServiceOptions(line.options, service); !error.isEmpty())
        return complain(error, WrongArguments);
    // The texts pass through a file of the run's own.
    const QTemporaryDir work;
    if (!work.isValid())
        return complain(QStringLiteral("cannot make a folder for the texts: %1").arg(work.errorString()), Failed);
    input.tempFilePath = work.filePath(QStringLiteral("texts.txt"));
    ExtractionResult extraction;
    // This writes the destination with its markers and the texts file. If the service later fails,
    // the destination keeps the markers.
    if (const auto status = extractTexts(line, input, extraction))
        return *status;
    // With no texts there is nothing to send, so the run succeeds without merge or check.
    if (extraction.textCount == 0)
        return Success;
    QStringList texts;
    // The extraction writes the texts file as UTF-8, so it is read back that way, one text a line.
    if (FileFailure failure; !readAllLines(input.tempFilePath, LineEncoding::Utf8, texts, failure))
        return complain(QStringLiteral("cannot read the texts: %1").arg(failureWords(failure)), Failed);

    const auto translated = translateTexts(service, texts);
    // A failed run returns before the merge, so nothing is merged.
    if (const auto* failure = std::get_if<ServiceFailure>(&translated))
        return complain(failureText(*failure, service), Failed);
    const ServiceOutcome& outcome = std::get<ServiceOutcome>(translated);
    print(stdout, QStringLiteral("sent: %1\ntranslated: %2\nkept as source: %3\n")
                      .arg(outcome.sent)
                      .arg(outcome.translated)
                      .arg(outcome.kept));
    // The translations are joined as CR LF lines with a final break, the form of a translations
    // file, so translation n lands on marker n.
    const MergeInput merge{input.destinationPath, input.encodingIndex,
                           outcome.translations.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")};
    // The extraction's count is passed as expected, so the warning compares texts rather than
    // markers, which the destination may also hold as text of its own.
    if (const int status = reportMerge(MergeTranslation(merge), extraction.textCount); status != Success)
        return status;

    QStringList source;
    QStringList destination;
    // Both files are read again after the merge, so the check sees the translated destination.
    if (const auto status = readSourceAndDestination(line, input.encodingIndex, source, destination))
        return *status;
    // The service's problems print first, placed on destination lines found from the source and
    // the extraction. Then the same check as the check command runs, with the extraction's skip
    // count.
    printLineProblems(serviceLineProblems(outcome.problems, markerLines(source, input, extraction)));
    // The problem count is ignored: translate succeeds once the merge wrote, whatever the check
    // finds.
    printProblems(source, destination,
                  CheckRules(extraction.leadingLines, input.separator, input.startPrefix,
                             textFormatOfFile(input.sourcePath)));
    return Success;
}

int runCommand(const CommandLine& line)
{
    if (line.command == QLatin1String("extract"))
        return runExtract(line);
    if (line.command == QLatin1String("check"))
        return runCheck(line);
    if (line.command == QLatin1String("translate"))
        return runTranslate(line);
    // parseCommandLine lets through only the four commands in allowed, so what remains here is
    // merge.
    return runMerge(line);
}

} // namespace

int main(int argc, char* argv[])
{
    // QCoreApplication comes first; it supplies the arguments, and the event loop in
    // translateTexts runs under it.
    QCoreApplication application(argc, argv);
    // mid(1) drops the program name.
    const QStringList arguments = application.arguments().mid(1);
    // --help or -h anywhere in the words wins over everything, even an unknown command, because it
    // is looked for before parsing.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return Success;
    }
    // The option names each command accepts; parseCommandLine refuses any other.
    const QMap<QString, QStringList> allowed{
        {QStringLiteral("extract"),
         {QStringLiteral("source"), QStringLiteral("dest"), QStringLiteral("texts"), QStringLiteral("encoding"),
          QStringLiteral("skip"), QStringLiteral("separator"), QStringLiteral("prefix"), QStringLiteral("reuse-source"),
          QStringLiteral("reuse-dest"), QStringLiteral("reuse-encoding"), QStringLiteral("accept-invalid"),
          QStringLiteral("line-breaks")}},
        {QStringLiteral("merge"),
         {QStringLiteral("dest"), QStringLiteral("translations"), QStringLiteral("encoding"), QStringLiteral("expect")}},
        {QStringLiteral("check"),
         {QStringLiteral("source"), QStringLiteral("dest"), QStringLiteral("encoding"), QStringLiteral("separator"),
          QStringLiteral("prefix")}},
        {QStringLiteral("translate"),
         {QStringLiteral("source"), QStringLiteral("dest"), QStringLiteral("encoding"), QStringLiteral("skip"),
          QStringLiteral("separator"), QStringLiteral("prefix"), QStringLiteral("reuse-source"),
          QStringLiteral("reuse-dest"), QStringLiteral("reuse-encoding"), QStringLiteral("accept-invalid"),
          QStringLiteral("service"), QStringLiteral("url"), QStringLiteral("from"), QStringLiteral("to"),
          QStringLiteral("parallel"), QStringLiteral("line-breaks")}}};
    // accept-invalid is the only switch: given alone it reads as "1", and every other option needs
    // a value.
    const CommandLine line = parseCommandLine(arguments, allowed, {QStringLiteral("accept-invalid")});
    if (!line.error.isEmpty())
        return complain(line.error, WrongArguments);
    // Extraction and merge say themselves which file did not fit; this
    // catches what else reads a file whole.
    try {
        return runCommand(line);
    } catch (const std::bad_alloc&) {
        // Running out of memory in any command ends with status 1 and one message instead of
        // ending the process.
        return complain(QStringLiteral("a file is too large for the memory of this computer"), Failed);
    }
}
