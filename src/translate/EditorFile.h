#pragma once

#include "app/TextEncoding.h"

#include <QByteArray>
#include <QString>

// A text file as the compare window shows and saves it. The file's encoding,
// byte-order mark and line-break style are kept, so that saving writes the
// text back the way it was stored: a file saved without edits is the file read.

enum class LineBreak { CrLf, Cr, Lf, LineSeparator };

struct EditorFileFormat
{
    BomEncoding encoding = BomEncoding::Ansi;
    // A file without a mark that the system code page cannot give back
    // unchanged (on Linux: one that is not valid UTF-8, such as a Windows-1250
    // file) is held one character per byte (Latin-1), so every byte survives.
    bool bytewise = false;
    LineBreak lineBreak = LineBreak::CrLf;
};

struct EditorFileText
{
    EditorFileFormat format;
    // The lines joined by LF; a final line break leaves an empty last line.
    QString text;
};

// U+2028 if it occurs; otherwise CR when there are CRs but no LF, LF when
// there are LFs but no CR, and CR LF in every other case.
LineBreak detectLineBreak(const QString& text);

// Every CR LF, lone CR, lone LF and U+2028 becomes one LF.
QString joinedByLf(const QString& text);

// Every line break of the text becomes `lineBreak`; nothing is added at the end.
QString joinedBy(const QString& text, LineBreak lineBreak);

EditorFileText decodeEditorFile(const QByteArray& bytes);
QByteArray encodeEditorFile(const QString& text, const EditorFileFormat& format);

// Both return false with a message holding the system's error text.
bool readEditorFile(const QString& path, EditorFileText& content, QString& error);
// Writes atomically: when writing fails the file stays as it was.
bool writeEditorFile(const QString& path, const QString& text, const EditorFileFormat& format,
                     QString& error);
