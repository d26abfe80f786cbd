#pragma once

#include "core/files/FileFailure.h"
#include "core/text/LineEncoding.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <QStringView>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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
    void fail(const FileFailure& failure);
    bool cutInPlaceFile();

    qsizetype m_bufferSize;
    std::unique_ptr<QFileDevice> m_file; // a QSaveFile or a QFile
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
