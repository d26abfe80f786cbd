#pragma once

#include <QString>

// How a language file writes its texts. Java's .properties files escape
// characters with a backslash ("\u00e9", "\t", "\ ", "\=", ...); a reader
// compares what a Java program reads, not the escapes as written.
enum class TextFormat {
    Plain,         // the texts are what the file holds
    JavaProperties // read with Java's escapes
};

// Java's .properties for a file whose name ends in ".properties" (in any
// letter case), plain for every other file.
TextFormat textFormatOfFile(const QString& path);

// The text Java reads from a value as written after its separator: leading
// blanks skipped, "\t", "\n", "\r", "\f" and "\uXXXX" turned into their
// characters, and a backslash before any other character dropped ("\:" is
// ":", "\\" is "\"). A "\u" without four hexadecimal digits and a backslash
// at the end of the line (Java's continuation, which a line-by-line reader
// does not join) stay as they are written.
QString readPropertiesValue(QStringView written);

// The key Java reads from the text before its separator: the same escapes,
// without the blanks around it ("a\ b " is "a b").
QString readPropertiesKey(QStringView written);

// Where `separator` first occurs in `line` without a backslash before it, as
// Java splits a key from its value ("a\=b=c" has the key "a\=b"); -1 when it
// does not occur so.
qsizetype propertiesSeparatorAt(QStringView line, QStringView separator);

// Whether Java reads `line` as a comment: its first character other than a
// blank is "#" or "!".
bool isPropertiesComment(QStringView line);
