#include "core/text/LineWriter.h"

#include "core/files/FileFailure.h"
#include "core/text/TextEncoding.h"

LineWriter::LineWriter(qsizetype bufferSize) : m_bufferSize(bufferSize) {}

bool LineWriter::open(const QString& path, LineEncoding encoding)
{
    m_encoder.emplace(encoding);
    if (!m_encoder->isValid()) {
        fail(failureWithText(QStringLiteral("This system has no converter for %1 to write")
                                 .arg(encodingItemTexts().at(int(encoding)))));
        return false;
    }
    if (const FileFailure problem = replacedFileProblem(path); problem.failed()) {
        fail(problem);
        return false;
    }
    m_file.setFileName(path);
    // Unbuffered, so that a short write (a full disk) shows in the count that write() returns.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        fail(writeFailure(path, m_file.errorString()));
        return false;
    }
    m_buffer.resize(std::size_t(m_bufferSize));
    const QByteArray mark = byteOrderMark(encoding);
    std::memcpy(m_buffer.data(), mark.constData(), std::size_t(mark.size()));
    m_used = mark.size();
    return true;
}

void LineWriter::write(QStringView text)
{
    if (m_failed || !reserve(m_encoder->requiredSpace(text.size())))
        return;
    char* end = m_encoder->appendToBuffer(m_buffer.data() + m_used, text);
    m_used = end - m_buffer.data();
}

bool LineWriter::writeOut()
{
    if (m_used > 0 && !m_failed) {
        const qint64 written = m_file.write(m_buffer.data(), m_used);
        m_wroteOut = true;
        if (written != m_used)
            fail(writeFailure(m_file.fileName(), m_file.errorString(), FileKind::File, written >= 0));
        m_used = 0;
    }
    return !m_failed;
}

// A QSaveFile's commit() syncs the file to the disk before it takes the
// former file's place.
bool LineWriter::commit()
{
    if (!writeOut())
        return false;
    if (!m_file.commit()) {
        fail(writeFailure(m_file.fileName(), m_file.errorString()));
        return false;
    }
    return true;
}

// Writes out what the buffer holds; a line longer than the buffer makes the buffer grow.
bool LineWriter::makeRoom(qsizetype bytes)
{
    writeOut();
    if (bytes > qsizetype(m_buffer.size()))
        m_buffer.resize(std::size_t(bytes));
    return !m_failed;
}

void LineWriter::fail(const FileFailure& failure)
{
    if (!m_failed)
        m_failure = failure;
    m_failed = true;
    if (m_file.isOpen())
        m_file.cancelWriting();
}
