#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The words after the program name: a command and its options, each
// "--name value" or "--name=value".
struct CommandLine
{
    QString command;
    QMap<QString, QString> options;
    QString error; // empty when the words could be read
};

// Reads `arguments` (without the program name). `allowed` gives the option
// names each command takes; an unknown command or option, an option without
// its value, an option given twice or a stray word is an error. The options
// named in `switches` take no value; given, they read as "1".
CommandLine parseCommandLine(const QStringList& arguments, const QMap<QString, QStringList>& allowed,
                             const QStringList& switches = {});
