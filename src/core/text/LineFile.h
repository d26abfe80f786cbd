#pragma once

#include "core/text/LineEncoding.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>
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

// The lines of a file, read and decoded piece by piece so that a file of any
// size takes little memory. Only the chosen encoding's own mark is skipped;
// any other mark is decoded as text of the first line.
class LineReader : public LineSource
{
public:
    explicit LineReader(qsizetype pieceSize = 1 << 18);

    bool open(const QString& path, LineEncoding encoding);
    // A text list from elsewhere: UTF-16 when it starts with a UTF-16 mark
    // (either byte order), otherwise UTF-8 with or without its mark.
    bool openTextList(const QString& path);

    bool readLine(QStringView& line) override; // false at the end and on a failure
    // After a line was read: true when no further line follows it.
    bool atEnd() const { return m_lastLineRead; }

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    // Lets go of the file, so that it can be replaced.
    void close();

private:
    bool start(const QString& path, LineEncoding encoding);
    bool readPiece();
    void reserveText(qsizetype size);
    void fail(const QString& what);

    qsizetype m_pieceSize;
    QFile m_file;
    std::optional<ChunkDecoder> m_decoder;
    QByteArray m_mark;          // still to be skipped at the start of the file
    QByteArray m_bytes;         // a cut character from the previous piece, then the new piece
    qsizetype m_carried = 0;    // length of that cut character
    std::unique_ptr<char16_t[]> m_text; // decoded text; lines are views into it
    qsizetype m_textCapacity = 0;
    qsizetype m_textEnd = 0;
    qsizetype m_position = 0;   // start of the next line in m_text
    bool m_readable = false;
    bool m_fileEnded = false;
    bool m_lastLineRead = false;
    QString m_error;
};

// Writes a file line by line: the encoding's mark first, then every line
// followed by CR LF.
class LineWriter
{
public:
    enum class Replacement {
        // The file is replaced only by commit(), after its bytes are on the
        // disk, so a failed or abandoned write or a crash leaves the former file.
        Atomic,
        // The file is emptied at open() and written as it goes, without
        // waiting for the disk: for scratch files whose former bytes are worth nothing.
        InPlace
    };

    explicit LineWriter(Replacement replacement = Replacement::Atomic, qsizetype bufferSize = 1 << 18);

    bool open(const QString& path, LineEncoding encoding);
    void write(QStringView text); // a part of the current line
    void endLine();
    void writeLine(QStringView line)
    {
        write(line);
        endLine();
    }
    bool commit();

    bool hasError() const { return m_failed; }
    QString errorString() const { return m_error; }

private:
    void reserve(qsizetype bytes);
    void flush();
    void fail(const QString& what);

    qsizetype m_bufferSize;
    std::unique_ptr<QFileDevice> m_file; // a QSaveFile or a QFile
    std::optional<ChunkEncoder> m_encoder;
    std::vector<char> m_buffer;
    qsizetype m_used = 0;
    bool m_failed = false;
    QString m_error;
};
