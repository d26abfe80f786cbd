#pragma once

#include "core/files/FileFailure.h"
#include "core/text/LineBreaks.h"
#include "core/text/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class QIODevice;

// A text file as the compare window shows and saves it. The file's encoding,
// byte-order mark and line-break style are kept, so that saving writes the
// text back the way it was stored: a file saved without edits is the file read.
//
// The text is held as the panes hold it, in UTF-8 with LF between lines, so
// that a large UTF-8 file goes to its pane without being converted twice.

struct EditorFileFormat
{
    BomEncoding encoding = BomEncoding::Ansi;
    // A file without a mark that the system code page cannot give back
    // unchanged (on Linux: one that is not valid UTF-8, such as a Windows-1250
    // file) is held one character per byte (Latin-1), so every byte survives.
    bool bytewise = false;
    LineBreak lineBreak = LineBreak::CrLf;
    // Every line break of the file in order, kept only when they are not all
    // `lineBreak`; saving puts them back while the text has as many breaks.
    QList<LineBreak> mixedBreaks;
};

struct EditorFileText
{
    EditorFileFormat format;
    // UTF-8, the lines joined by LF; a final line break leaves an empty last line.
    QByteArray text;
};

// Takes a file's text as it is read: UTF-8, the lines joined by LF, in pieces.
class EditorTextSink
{
public:
    virtual ~EditorTextSink() = default;
    // The text begins, or begins again with all appended so far void; about
    // `expectedSize` bytes are to come.
    virtual void start(qint64 expectedSize) = 0;
    virtual void append(QByteArrayView utf8) = 0;
};

constexpr qsizetype kEditorFilePieceSize = 1 << 20;

// Reads the bytes of a file from `device` and hands its text to `sink`. A
// UTF-8 file goes piece by piece as it is read, so that a large file is never
// held twice; a file in another encoding is decoded whole and goes at once.
// False when reading fails (the device tells why); the sink is then started
// over empty and `format` is left as it was.
bool readEditorText(QIODevice& device, EditorTextSink& sink, EditorFileFormat& format,
                    qsizetype pieceSize = kEditorFilePieceSize);

EditorFileText decodeEditorFile(QByteArray bytes);
QByteArray encodeEditorFile(QByteArrayView utf8, const EditorFileFormat& format);

// Both return false with the failure, which names the file and the reason.
// Only a regular file is read: a device or a pipe could fill the memory or block.
bool readEditorFile(const QString& path, EditorTextSink& sink, EditorFileFormat& format, FileFailure& failure);
bool readEditorFile(const QString& path, EditorFileText& content, FileFailure& failure);
// Writes atomically: when writing fails the file stays as it was.
bool writeEditorFile(const QString& path, QByteArrayView utf8, const EditorFileFormat& format,
                     FileFailure& failure);
