#include "core/text/LineFile.h"

#include "core/files/FileFailure.h"
#include "core/text/TextEncoding.h"

#include <cstring>

namespace {

// Decoded as LineReader decodes it, with a break behind it as in its file, so
// that a sequence cut by the end of the line is replaced as it is there.
QString decodeInvalidUtf8Line(QByteArrayView line)
{
    QByteArray withBreak = line.toByteArray();
    withBreak.append('\n');
    ChunkDecoder decoder(LineEncoding::Utf8);
    QString text(decoder.requiredSpace(withBreak.size()), Qt::Uninitialized);
    const QChar* end = decoder.appendToBuffer(text.data(), withBreak);
    text.truncate(end - text.constData() - 1);
    return text;
}

} // namespace

bool TextLines::readLine(QStringView& line)
{
    const qsizetype size = m_text.size();
    if (m_position >= size)
        return false;
    const auto* text = reinterpret_cast<const char16_t*>(m_text.data());
    const qsizetype lineBreak = findLineBreak(text, m_position, size);
    line = m_text.sliced(m_position, lineBreak - m_position);
    m_position = lineBreak + 1;
    if (lineBreak + 1 < size && text[lineBreak] == u'\r' && text[lineBreak + 1] == u'\n')
        ++m_position;
    return true;
}

bool PieceFile::open(const QString& path)
{
    m_file.setFileName(path);
    m_readable = m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!m_readable)
        m_failure = readFailure(path, m_file.errorString());
    return m_readable;
}

qint64 PieceFile::read(char* into, qsizetype size)
{
    const qint64 count = m_file.read(into, size);
    if (count < 0)
        fail(readFailure(m_file.fileName(), m_file.errorString()));
    return count;
}

void PieceFile::fail(const FileFailure& failure)
{
    m_failure = failure;
    close();
}

void PieceFile::close()
{
    m_readable = false;
    m_file.close();
}

LineReader::LineReader(qsizetype pieceSize) : m_pieceSize(pieceSize) {}

bool LineReader::open(const QString& path, LineEncoding encoding)
{
    m_decoder.emplace(encoding);
    if (!m_decoder->isValid()) {
        fail(failureWithText(QStringLiteral("This system has no converter for %1 to read")
                                 .arg(encodingItemTexts().at(int(encoding)))));
        return false;
    }
    m_mark = byteOrderMark(encoding);
    return PieceFile::open(path);
}

bool LineReader::openTextList(const QString& path)
{
    return open(path, textListEncoding(path));
}

bool LineReader::readLine(QStringView& line)
{
    return isReadable() && m_text.readLine(line, [this] { return readPiece(); });
}

// Decodes the next piece of the file behind the unfinished line.
bool LineReader::readPiece()
{
    m_text.keepUnfinishedLine();
    if (m_bytes.size() < m_carried + m_pieceSize)
        m_bytes.resize(m_carried + m_pieceSize);
    const qint64 count = read(m_bytes.data() + m_carried, m_pieceSize);
    if (count < 0)
        return false;
    const bool fileEnded = count == 0;
    if (fileEnded)
        m_text.markFileEnded();

    QByteArrayView bytes(m_bytes.constData(), m_carried + count);
    if (!m_mark.isEmpty() && (bytes.size() >= m_mark.size() || fileEnded)) {
        if (bytes.startsWith(m_mark))
            bytes = bytes.sliced(m_mark.size());
        m_mark.clear();
    }
    const qsizetype complete = fileEnded ? bytes.size() : m_decoder->completeLength(bytes);
    auto* out = reinterpret_cast<QChar*>(m_text.room(m_decoder->requiredSpace(complete) + 1));
    const QChar* end = fileEnded ? m_decoder->appendLast(out, bytes) : m_decoder->appendToBuffer(out, bytes.first(complete));
    m_text.added(end - out);

    const QByteArrayView cut = bytes.sliced(complete);
    std::memmove(m_bytes.data(), cut.data(), std::size_t(cut.size()));
    m_carried = cut.size();
    return true;
}

ByteLineReader::ByteLineReader(qsizetype pieceSize) : m_pieceSize(pieceSize) {}

bool ByteLineReader::open(const QString& path, QByteArrayView mark)
{
    if (!PieceFile::open(path))
        return false;
    // Enough of the file to see whether it starts with the mark.
    while (m_text.unread().size() < mark.size() && !m_text.fileEnded()) {
        if (!readPiece())
            return false;
    }
    if (!mark.isEmpty() && m_text.unread().startsWith(mark))
        m_text.skip(mark.size());
    return true;
}

bool ByteLineReader::readLine(QByteArrayView& line)
{
    return isReadable() && m_text.readLine(line, [this] { return readPiece(); });
}

// Reads the next piece of the file straight behind the unfinished line.
bool ByteLineReader::readPiece()
{
    m_text.keepUnfinishedLine();
    const qint64 count = read(m_text.room(m_pieceSize), m_pieceSize);
    if (count < 0)
        return false;
    m_text.added(count);
    if (count == 0)
        m_text.markFileEnded();
    return true;
}

bool Utf8LineReader::open(const QString& path)
{
    return m_bytes.open(path, byteOrderMark(LineEncoding::Utf8));
}

bool Utf8LineReader::readLine(TextLine& line)
{
    QByteArrayView bytes;
    if (!m_bytes.readLine(bytes))
        return false;
    if (m_bytes.lineIsAscii() || isUtf8(bytes)) {
        line = bytes;
    } else {
        m_decoded = decodeInvalidUtf8Line(bytes);
        line = QStringView(m_decoded);
    }
    return true;
}

LineEncoding textListEncoding(const QString& path)
{
    QFile probe(path);
    QByteArray head;
    if (probe.open(QIODevice::ReadOnly))
        head = probe.read(2);
    if (head == byteOrderMark(LineEncoding::Unicode))
        return LineEncoding::Unicode;
    if (head == byteOrderMark(LineEncoding::BigEndianUnicode))
        return LineEncoding::BigEndianUnicode;
    return LineEncoding::Utf8;
}

bool readTextLine(LineSource& source, TextLine& line)
{
    QStringView text;
    if (!source.readLine(text))
        return false;
    line = text;
    return true;
}

LineWriter::LineWriter(Replacement replacement, qsizetype bufferSize) : m_bufferSize(bufferSize)
{
    if (replacement == Replacement::Atomic) {
        m_file = std::make_unique<QSaveFile>();
        m_writeback.emplace();
    } else {
        m_file = std::make_unique<QFile>();
    }
}

bool LineWriter::open(const QString& path, LineEncoding encoding)
{
    return openHeld(path, encoding) && start();
}

bool LineWriter::openHeld(const QString& path, LineEncoding encoding)
{
    m_encoder.emplace(encoding);
    if (!m_encoder->isValid()) {
        fail(failureWithText(QStringLiteral("This system has no converter for %1 to write")
                                 .arg(encodingItemTexts().at(int(encoding)))));
        return false;
    }
    m_path = path;
    m_held = true;
    m_buffer.resize(std::size_t(m_bufferSize));
    const QByteArray mark = byteOrderMark(encoding);
    std::memcpy(m_buffer.data(), mark.constData(), std::size_t(mark.size()));
    m_used = mark.size();
    return true;
}

bool LineWriter::start()
{
    m_held = false;
    if (m_failed)
        return false;
    if (!openFile(m_path)) {
        fail(writeFailure(m_path, m_file->errorString()));
        return false;
    }
    for (const QByteArrayView block : m_heldLines.blocks())
        writeOut(block.data(), block.size());
    m_heldLines.clear();
    return !m_failed;
}

LineWriter::~LineWriter()
{
    cutInPlaceFile();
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

bool LineWriter::commit()
{
    if (m_failed || (m_held && !start()))
        return false;
    flush();
    if (m_failed)
        return false;
    bool written = false;
    if (QString reason; m_writeback && !m_writeback->finish(&reason)) {
        fail({FileAction::Write, FailureReason::SystemText, FileKind::File, m_file->fileName(), reason});
        return false;
    }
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

// Writes out what the buffer holds, or keeps it aside while the writer is
// held; a line longer than the buffer makes the buffer grow.
bool LineWriter::makeRoom(qsizetype bytes)
{
    if (m_held) {
        m_heldLines.append(QByteArrayView(m_buffer.data(), m_used));
        m_used = 0;
    } else {
        flush();
    }
    if (bytes > qsizetype(m_buffer.size()))
        m_buffer.resize(std::size_t(bytes));
    return !m_failed;
}

void LineWriter::flush()
{
    writeOut(m_buffer.data(), m_used);
    m_used = 0;
}

void LineWriter::writeOut(const char* bytes, qsizetype size)
{
    if (size == 0 || m_failed)
        return;
    const qint64 written = m_file->write(bytes, size);
    m_written += qMax(written, qint64(0));
    if (written != size)
        fail(writeFailure(m_file->fileName(), m_file->errorString(), FileKind::File, written >= 0));
    else if (m_writeback)
        m_writeback->written(*m_file, written);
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
