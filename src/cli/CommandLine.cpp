/*
 * Turns the words after the program name into a command and its options, checking each option
 * against the names that command allows. The first problem stops the reading and goes into error,
 * while command and options keep what was read up to there. Each option takes one word or two, and
 * a switch takes none.
 */
#include "cli/CommandLine.h"

CommandLine parseCommandLine(const QStringList& arguments, const QMap<QString, QStringList>& allowed,
                             const QStringList& switches)
{
    CommandLine line;
    if (arguments.isEmpty()) {
        line.error = QStringLiteral("no command given");
        return line;
    }
    line.command = arguments.first();
    if (!allowed.contains(line.command)) {
        line.error = QStringLiteral("unknown command \"%1\"").arg(line.command);
        return line;
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (!word.startsWith(QLatin1String("--"))) {
            line.error = QStringLiteral("unexpected argument \"%1\"").arg(word);
            return line;
        }
        const qsizetype equals = word.indexOf(u'=');
        // The name runs from after "--" to the "=" or to the end: "--skip=3" gives "skip" with
        // value "3", and "--skip" gives "skip".
        const QString name = word.mid(2, equals < 0 ? -1 : equals - 2);
        if (!allowed.value(line.command).contains(name)) {
            line.error = QStringLiteral("\"%1\" takes no option --%2").arg(line.command, name);
            return line;
        }
        if (line.options.contains(name)) {
            line.error = QStringLiteral("option --%1 given twice").arg(name);
            return line;
        }
        // A switch written with "=" keeps the given value. Any other option without "=" takes the
        // next word as its value, even one beginning with "--".
        if (switches.contains(name) && equals < 0) {
            line.options.insert(name, QStringLiteral("1"));
        } else if (equals >= 0) {
            line.options.insert(name, word.mid(equals + 1));
        } else if (i + 1 < arguments.size()) {
            line.options.insert(name, arguments.at(++i));
        } else {
            line.error = QStringLiteral("option --%1 needs a value").arg(name);
            return line;
        }
    }
    return line;
}
