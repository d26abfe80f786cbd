#pragma once

#include "core/files/FileFailure.h"
#include "core/text/LineEncoding.h"

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringView>
#include <cstring>
#include <optional>
#include <vector>

// Writes a file line by line: the encoding's mark first, then every line
// followed by its line break (CR LF unless another is set). The file is
// replaced only by commit(), after its bytes are on the disk, so a failed or
// abandoned write or a crash leaves the former file. A file that is there but
// is not a regular file (a device, a pipe, a socket) is never replaced.
class LineWriter
{
public:
    explicit LineWriter(qsizetype bufferSize = 1 << 18);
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
    // The break endLine() writes from now on.
    void setLineBreak(LineBreak lineBreak) { m_encoder->setLineBreak(lineBreak); }
    // Hands every byte written so far to the file, which is not yet replaced;
    // false after a failure.
    bool writeOut();
    // True once bytes went to the file (which is not yet replaced).
    bool hasWrittenOut() const { return m_wroteOut; }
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
    void fail(const FileFailure& failure);

    qsizetype m_bufferSize;
    QSaveFile m_file;
    std::optional<ChunkEncoder> m_encoder;
    std::vector<char> m_buffer;
    qsizetype m_used = 0;
    bool m_failed = false;
    bool m_wroteOut = false;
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
