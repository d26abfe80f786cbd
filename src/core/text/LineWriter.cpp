#include "core/text/LineWriter.h"

#include "core/files/FileFailure.h"
#include "core/text/TextEncoding.h"

#include <QFile>
#include <QSaveFile>

LineWriter::LineWriter(Replacement replacement, qsizetype bufferSize) : m_bufferSize(bufferSize)
{
    if (replacement == Replacement::Atomic)
        m_file = std::make_unique<QSaveFile>();
    else
        m_file = std::make_unique<QFile>();
}

LineWriter::~LineWriter()
{
    cutInPlaceFile();
}

bool LineWriter::open(const QString& path, LineEncoding encoding)
{
    m_encoder.emplace(encoding);
    if (!m_encoder->isValid()) {
        fail(failureWithText(QStringLiteral("This system has no converter for %1 to write")
                                 .arg(encodingItemTexts().at(int(encoding)))));
        return false;
    }
    if (!openFile(path)) {
        fail(writeFailure(path, m_file->errorString()));
        return false;
    }
    m_buffer.resize(std::size_t(m_bufferSize));
    const QByteArray mark = byteOrderMark(encoding);
    std::memcpy(m_buffer.data(), mark.constData(), std::size_t(mark.size()));
    m_used = mark.size();
    return true;
}

bool LineWriter::openFile(const QString& path)
{
    if (auto* saveFile = qobject_cast<QSaveFile*>(m_file.get())) {
        saveFile->setFileName(path);
        return saveFile->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    }
    // A file emptied when it is opened is written out to the disk when it is
    // closed on some file systems (ext4, against the loss of a file replaced
    // that way), and a sync of another file that follows then waits for it
    // too. So the former bytes are written over and the rest is cut off at the
    // end instead; a file that cannot be read is emptied all the same.
    auto* file = static_cast<QFile*>(m_file.get());
    file->setFileName(path);
    return file->open(QIODevice::ReadWrite | QIODevice::Unbuffered)
        || file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

void LineWriter::write(QStringView text)
{
    if (m_failed || !reserve(m_encoder->requiredSpace(text.size())))
        return;
    char* end = m_encoder->appendToBuffer(m_buffer.data() + m_used, text);
    m_used = end - m_buffer.data();
}

// A QSaveFile's commit() syncs the file to the disk before it takes the
// former file's place.
bool LineWriter::commit()
{
    if (m_failed)
        return false;
    flush();
    if (m_failed)
        return false;
    bool written = false;
    if (auto* saveFile = qobject_cast<QSaveFile*>(m_file.get())) {
        written = saveFile->commit();
    } else if (cutInPlaceFile()) {
        m_file->close();
        written = m_file->error() == QFileDevice::NoError;
    }
    if (!written) {
        fail(writeFailure(m_file->fileName(), m_file->errorString()));
        return false;
    }
    return true;
}

// Writes out what the buffer holds; a line longer than the buffer makes the buffer grow.
bool LineWriter::makeRoom(qsizetype bytes)
{
    flush();
    if (bytes > qsizetype(m_buffer.size()))
        m_buffer.resize(std::size_t(bytes));
    return !m_failed;
}

void LineWriter::flush()
{
    if (m_used == 0 || m_failed)
        return;
    const qint64 written = m_file->write(m_buffer.data(), m_used);
    m_written += qMax(written, qint64(0));
    if (written != m_used)
        fail(writeFailure(m_file->fileName(), m_file->errorString(), FileKind::File, written >= 0));
    m_used = 0;
}

void LineWriter::fail(const FileFailure& failure)
{
    if (!m_failed)
        m_failure = failure;
    m_failed = true;
    if (auto* saveFile = qobject_cast<QSaveFile*>(m_file.get()); saveFile && saveFile->isOpen())
        saveFile->cancelWriting();
    cutInPlaceFile();
}

// An in-place file keeps only the bytes written; false if it cannot be cut.
bool LineWriter::cutInPlaceFile()
{
    auto* file = qobject_cast<QFile*>(m_file.get());
    return !file || !file->isOpen() || file->resize(m_written);
}
