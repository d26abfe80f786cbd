#pragma once

#include "core/files/AtomicFile.h"
#include "core/files/FileFailure.h"
#include "core/text/HeldBytes.h"
#include "core/text/LineBuffer.h"
#include "core/text/LineEncoding.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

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

// Writes a file line by line: the encoding's mark first, then every line
// followed by CR LF.
class LineWriter
{
public:
    enum class Replacement {
        // The file is replaced only by commit(), after its bytes are on the
        // disk, so a failed or abandoned write or a crash leaves the former file.
        Atomic,
        // The file is written as it goes, without waiting for the disk, and
        // holds just the bytes written when the writer commits, fails or is
        // abandoned: for scratch files whose former bytes are worth nothing.
        InPlace
    };

    explicit LineWriter(Replacement replacement = Replacement::Atomic, qsizetype bufferSize = 1 << 18);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    bool open(const QString& path, LineEncoding encoding);
    // Like open(), but the file is left alone and the lines are kept in memory
    // until start(), so that a writer abandoned before then leaves the file as
    // it was. commit() starts a held writer first.
    bool openHeld(const QString& path, LineEncoding encoding);
    bool start(); // opens the file and writes out the lines held so far
    bool isHeld() const { return m_held; }
    qsizetype heldBytes() const { return m_held ? m_heldLines.size() + m_used : 0; }

    void write(QStringView text); // a part of the current line
    // A part of the current line that is already in the file's encoding, such
    // as a piece of a line read as bytes from a file of the same encoding.
    // Not for UTF-7, whose bytes depend on what came before.
    void writeEncoded(QByteArrayView bytes)
    {
        if (m_failed || !reserve(bytes.size()))
            return;
        std::memcpy(m_buffer.data() + m_used, bytes.data(), std::size_t(bytes.size()));
        m_used += bytes.size();
    }
    void endLine()
    {
        if (m_failed || !reserve(m_encoder->requiredSpace(2)))
            return;
        m_used = m_encoder->appendLineBreak(m_buffer.data() + m_used) - m_buffer.data();
    }
    void writeLine(QStringView line)
    {
        write(line);
        endLine();
    }
    bool commit();

    bool hasError() const { return m_failed; }
    FileFailure failure() const { return m_failure; }

private:
    // Makes room for `bytes` more; false after a failure.
    bool reserve(qsizetype bytes)
    {
        return m_used + bytes <= qsizetype(m_buffer.size()) || makeRoom(bytes);
    }
    bool makeRoom(qsizetype bytes);
    bool openFile(const QString& path);
    void flush();
    void writeOut(const char* bytes, qsizetype size);
    void fail(const FileFailure& failure);
    bool cutInPlaceFile();

    qsizetype m_bufferSize;
    QString m_path;
    bool m_held = false; // opened with openHeld() and not started yet
    HeldBytes m_heldLines; // the full buffers of a held writer, in order
    std::unique_ptr<QFileDevice> m_file; // a QSaveFile or a QFile
    std::optional<DiskWriteback> m_writeback; // for a QSaveFile, which waits for the disk
    std::optional<ChunkEncoder> m_encoder;
    std::vector<char> m_buffer;
    qsizetype m_used = 0;
    qint64 m_written = 0; // bytes in the file so far
    bool m_failed = false;
    FileFailure m_failure;
};

// A part of a line, for code that takes either kind of line.
inline void writePart(LineWriter& writer, QStringView text)
{
    writer.write(text);
}
inline void writePart(LineWriter& writer, QByteArrayView encoded)
{
    writer.writeEncoded(encoded);
}
