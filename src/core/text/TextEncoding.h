#pragma once

#include <QByteArray>
#include <QString>

// Encodings of the text files whose byte-order mark decides how they are read
// (settings file, interface language files, job file). A file without a mark
// is read and written in the system's 8-bit code page.
enum class BomEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct BomText
{
    BomEncoding encoding = BomEncoding::Ansi;
    QString text;
};

// Decodes by the byte-order mark at the start; the mark itself is not part of the text.
BomText decodeByBom(const QByteArray& bytes);

// Encodes the text, preceded by the encoding's byte-order mark (none for Ansi).
QByteArray encodeWithBom(const QString& text, BomEncoding encoding);

// Trims blanks and control characters (everything up to U+0020) at both ends.
QString trimControls(const QString& text);
