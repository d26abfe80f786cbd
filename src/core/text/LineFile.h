#pragma once

#include "core/files/FileFailure.h"
#include "core/text/LineBuffer.h"
#include "core/text/LineEncoding.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// Lines of text, one at a time. Lines end at CR LF, at a lone CR and at a
// lone LF; a break at the very end starts no further line, and an empty text
// has no lines. A line given out stays valid until the next call.
class LineSource
{
public:
    virtual ~LineSource() = default;
    virtual bool readLine(QStringView& line) = 0; // false when no line is left
};

// The lines of a text in memory, such as the clipboard's.
class TextLines : public LineSource
{
public:
    explicit TextLines(QStringView text) : m_text(text) {}
    bool readLine(QStringView& line) override;

private:
    QStringView m_text;
    qsizetype m_position = 0;
};

// A file read piece by piece that keeps its first failure, for the line
// readers. After a failure it is closed and reads nothing more.
class PieceFile
{
public:
    bool open(const QString& path);
    // Reads up to `size` bytes: the count, 0 at the end, -1 on a failure.
    qint64 read(char* into, qsizetype size);
    bool isReadable() const { return m_readable; }

    bool hasError() const { return m_failure.failed(); }
    FileFailure failure() const { return m_failure; }

    void fail(const FileFailure& failure);
    void close();

private:
    QFile m_file;
    bool m_readable = false;
    FileFailure m_failure;
};

// The lines of a file, read and decoded piece by piece so that a file of any
// size takes little memory. Only the chosen encoding's own mark is skipped;
// any other mark is decoded as text of the first line.
class LineReader : public LineSource, private PieceFile
{
public:
    explicit LineReader(qsizetype pieceSize = 1 << 18);

    bool open(const QString& path, LineEncoding encoding);
    // A text list from elsewhere, in textListEncoding().
    bool openTextList(const QString& path);

    bool readLine(QStringView& line) override; // false at the end and on a failure
    // After a line was read: true when no further line follows it.
    bool atEnd() const { return m_text.atEnd(); }
    // After a line was read: the break that ended it; none for a last line without one.
    std::optional<LineBreak> lineBreak() const { return m_text.lineBreak(); }

    using PieceFile::failure;
    using PieceFile::hasError;
    using PieceFile::close; // lets go of the file, so that it can be replaced

private:
    bool readPiece();

    qsizetype m_pieceSize;
    std::optional<ChunkDecoder> m_decoder;
    QByteArray m_mark;          // still to be skipped at the start of the file
    QByteArray m_bytes;         // a cut character from the previous piece, then the new piece
    qsizetype m_carried = 0;    // length of that cut character
    LineBuffer<char16_t> m_text; // decoded text; lines are views into it
};

// The whole file as lines, appended to `lines`; false, with `failure` saying
// why, when it cannot be read.
bool readAllLines(const QString& path, LineEncoding encoding, QStringList& lines, FileFailure& failure);

// The encoding of a text list from elsewhere: UTF-16 when it starts with a
// UTF-16 mark (either byte order), otherwise UTF-8 with or without its mark.
LineEncoding textListEncoding(const QString& path);

// The lines of a file as its own bytes, for callers that write them back in
// the same encoding and so need not decode them: a UTF-8 file written as
// UTF-8 again. Only `mark` is skipped at the start of the file.
class ByteLineReader : private PieceFile
{
public:
    explicit ByteLineReader(qsizetype pieceSize = 1 << 18);

    bool open(const QString& path, QByteArrayView mark = {});
    bool readLine(QByteArrayView& line); // false at the end and on a failure
    // After a line was read: true when no further line follows it.
    bool atEnd() const { return m_text.atEnd(); }
    std::optional<LineBreak> lineBreak() const { return m_text.lineBreak(); }
    // After a line was read: true when it holds ASCII only.
    bool lineIsAscii() const { return m_text.lineIsAscii(); }

    using PieceFile::failure;
    using PieceFile::hasError;
    using PieceFile::close;

private:
    bool readPiece();

    qsizetype m_pieceSize;
    LineBuffer<char> m_text;
};

// A line as text, or as the bytes of a UTF-8 file where they are valid UTF-8
// and so stand for exactly the text they decode to. Code that takes either
// kind visits it with std::visit.
using TextLine = std::variant<QStringView, QByteArrayView>;

// The lines of a UTF-8 file as LineReader gives them, but without decoding
// the lines that are valid UTF-8, which is almost all of them: those come as
// bytes, the others decoded, every byte that starts no valid sequence as
// U+FFFD. Written to a UTF-8 file, either kind gives the same bytes.
class Utf8LineReader
{
public:
    explicit Utf8LineReader(qsizetype pieceSize = 1 << 18) : m_bytes(pieceSize) {}

    bool open(const QString& path); // skips the UTF-8 mark
    bool readLine(TextLine& line);  // false at the end and on a failure
    bool atEnd() const { return m_bytes.atEnd(); }
    std::optional<LineBreak> lineBreak() const { return m_bytes.lineBreak(); }

    bool hasError() const { return m_bytes.hasError(); }
    FileFailure failure() const { return m_bytes.failure(); }

    void close() { m_bytes.close(); }

private:
    ByteLineReader m_bytes;
    QString m_decoded; // the last line that was not valid UTF-8
};

// The next line of either kind of reader.
bool readTextLine(LineSource& source, TextLine& line);
inline bool readTextLine(Utf8LineReader& reader, TextLine& line)
{
    return reader.readLine(line);
}
