#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>

// Encodings of the text files whose byte-order mark decides how they are read
// (settings file, interface language files, job file). A file without a mark
// is read as UTF-8 when it is valid UTF-8 (Utf8NoMark), otherwise as
// Windows-1252, so that a hand-edited or carried-over file keeps its letters;
// it is written back the way it was read. A new file is written in the
// system's 8-bit code page (Ansi).
enum class BomEncoding { Ansi, Utf8, Utf16LE, Utf16BE, Utf8NoMark, Windows1252 };

struct BomText
{
    BomEncoding encoding = BomEncoding::Ansi;
    QString text;
};

// Decodes text without a mark of its own: a U+FEFF at the start is text and stays.
QString decodeKeepingMarks(QByteArrayView bytes, QStringConverter::Encoding encoding);

// Decodes by the byte-order mark at the start; the mark itself is not part of
// the text, a further U+FEFF after it is.
BomText decodeByBom(const QByteArray& bytes);

// Encodes the text, preceded by the encoding's byte-order mark (none for Ansi).
QByteArray encodeWithBom(const QString& text, BomEncoding encoding);

// The first byte from 0x80 on at or after `at`, or `end`; runs of ASCII, the
// bulk of a language file, are passed sixteen bytes at a time.
const uchar* skipAscii(const uchar* at, const uchar* end);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(QByteArrayView bytes);

// How many bytes at the end start a UTF-8 sequence that the bytes do not
// finish (0 to 3): where text read in pieces must wait for the next piece.
qsizetype unfinishedUtf8Tail(QByteArrayView bytes);

// Windows-1252 (Western European). The five bytes it leaves undefined map to
// the control characters of the same value, so every byte comes back; a
// character it cannot hold is written as "?".
QString decodeWindows1252(QByteArrayView bytes);
QByteArray encodeWindows1252(QStringView text);

// Trims blanks and control characters (everything up to U+0020) at both ends.
QString trimControls(const QString& text);
