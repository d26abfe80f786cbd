#include "core/text/LineFile.h"

#include "core/files/FileFailure.h"
#include "core/text/Sse2.h"

#include <QtAlgorithms>
#include <cstring>

namespace {

// The index of the first CR or LF at or after `from`, or `size` when there is none.
// This search is most of the work of reading a file, so it looks at eight
// characters at a time where the processor allows.
qsizetype findLineBreak(const char16_t* text, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#ifdef ZOVANTA_SSE2
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= size; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chars, cr), _mm_cmpeq_epi16(chars, lf)));
        if (found != 0)
            return i + qCountTrailingZeroBits(uint(found)) / 2;
    }
#endif
    for (; i < size; ++i) {
        const char16_t c = text[i];
        if (c <= u'\r' && (c == u'\r' || c == u'\n'))
            return i;
    }
    return size;
}

QString readFailure(const QString& path, const QString& systemText)
{
    return readFailureText(path, readFailureReason(path, systemText));
}

QString writeFailure(const QString& path, const QString& systemText, bool shortWrite = false)
{
    return writeFailureText(path, writeFailureReason(path, systemText, shortWrite));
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

LineReader::LineReader(qsizetype pieceSize) : m_pieceSize(pieceSize) {}

bool LineReader::open(const QString& path, LineEncoding encoding)
{
    if (!start(path, encoding))
        return false;
    m_mark = byteOrderMark(encoding);
    return true;
}

bool LineReader::openTextList(const QString& path)
{
    QFile probe(path);
    QByteArray head;
    if (probe.open(QIODevice::ReadOnly))
        head = probe.read(2);
    LineEncoding encoding = LineEncoding::Utf8;
    if (head == byteOrderMark(LineEncoding::Unicode))
        encoding = LineEncoding::Unicode;
    else if (head == byteOrderMark(LineEncoding::BigEndianUnicode))
        encoding = LineEncoding::BigEndianUnicode;
    return open(path, encoding);
}

bool LineReader::start(const QString& path, LineEncoding encoding)
{
    m_decoder.emplace(encoding);
    if (!m_decoder->isValid()) {
        fail(QStringLiteral("This system has no converter for %1 to read")
                 .arg(encodingItemTexts().at(int(encoding))));
        return false;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = readFailure(path, m_file.errorString());
        return false;
    }
    reserveText(2 * m_pieceSize + 16); // room for a piece behind an unfinished line
    m_readable = true;
    return true;
}

bool LineReader::readLine(QStringView& line)
{
    if (!m_readable)
        return false;
    qsizetype scanFrom = m_position;
    for (;;) {
        const char16_t* text = m_text.get();
        const qsizetype lineBreak = findLineBreak(text, scanFrom, m_textEnd);
        if (lineBreak < m_textEnd) {
            qsizetype next = lineBreak + 1;
            // A CR at the end of the text read so far may still be followed by its LF.
            const bool breakComplete = text[lineBreak] == u'\n' || next < m_textEnd || m_fileEnded;
            if (breakComplete && text[lineBreak] == u'\r' && next < m_textEnd && text[next] == u'\n')
                ++next;
            // Knowing whether another line follows needs one character past the break.
            if (breakComplete && (next < m_textEnd || m_fileEnded)) {
                line = QStringView(text + m_position, lineBreak - m_position);
                m_position = next;
                m_lastLineRead = next >= m_textEnd;
                return true;
            }
            scanFrom = lineBreak;
        } else if (m_fileEnded) {
            if (m_position >= m_textEnd)
                return false;
            line = QStringView(text + m_position, m_textEnd - m_position);
            m_position = m_textEnd;
            m_lastLineRead = true;
            return true;
        } else {
            scanFrom = m_textEnd;
        }
        scanFrom -= m_position;
        if (!readPiece())
            return false;
    }
}

// Moves the unfinished line to the front of the text, then decodes the next
// piece of the file behind it.
bool LineReader::readPiece()
{
    const qsizetype kept = m_textEnd - m_position;
    std::memmove(m_text.get(), m_text.get() + m_position, std::size_t(kept) * sizeof(char16_t));
    m_textEnd = kept;
    m_position = 0;

    if (m_bytes.size() < m_carried + m_pieceSize)
        m_bytes.resize(m_carried + m_pieceSize);
    const qint64 count = m_file.read(m_bytes.data() + m_carried, m_pieceSize);
    if (count < 0) {
        fail(readFailure(m_file.fileName(), m_file.errorString()));
        return false;
    }
    m_fileEnded = count == 0;

    QByteArrayView bytes(m_bytes.constData(), m_carried + count);
    if (!m_mark.isEmpty() && (bytes.size() >= m_mark.size() || m_fileEnded)) {
        if (bytes.startsWith(m_mark))
            bytes = bytes.sliced(m_mark.size());
        m_mark.clear();
    }
    const qsizetype complete = m_fileEnded ? bytes.size() : m_decoder->completeLength(bytes);
    reserveText(m_textEnd + m_decoder->requiredSpace(complete) + 1);
    auto* out = reinterpret_cast<QChar*>(m_text.get() + m_textEnd);
    out = m_fileEnded ? m_decoder->appendLast(out, bytes) : m_decoder->appendToBuffer(out, bytes.first(complete));
    m_textEnd = reinterpret_cast<char16_t*>(out) - m_text.get();

    const QByteArrayView cut = bytes.sliced(complete);
    std::memmove(m_bytes.data(), cut.data(), std::size_t(cut.size()));
    m_carried = cut.size();
    return true;
}

// Grows the text buffer, keeping what it holds. Left uninitialised: the
// decoder writes every character before it is read.
void LineReader::reserveText(qsizetype size)
{
    if (size <= m_textCapacity)
        return;
    const qsizetype capacity = std::max(size, 2 * m_textCapacity);
    std::unique_ptr<char16_t[]> text(new char16_t[std::size_t(capacity)]);
    if (m_textEnd > 0)
        std::memcpy(text.get(), m_text.get(), std::size_t(m_textEnd) * sizeof(char16_t));
    m_text = std::move(text);
    m_textCapacity = capacity;
}

void LineReader::fail(const QString& what)
{
    m_error = what;
    close();
}

void LineReader::close()
{
    m_readable = false;
    m_file.close();
}

LineWriter::LineWriter(Replacement replacement, qsizetype bufferSize) : m_bufferSize(bufferSize)
{
    if (replacement == Replacement::Atomic)
        m_file = std::make_unique<QSaveFile>();
    else
        m_file = std::make_unique<QFile>();
}

bool LineWriter::open(const QString& path, LineEncoding encoding)
{
    m_encoder.emplace(encoding);
    if (!m_encoder->isValid()) {
        fail(QStringLiteral("This system has no converter for %1 to write")
                 .arg(encodingItemTexts().at(int(encoding))));
        return false;
    }
    if (auto* saveFile = qobject_cast<QSaveFile*>(m_file.get()))
        saveFile->setFileName(path);
    else
        static_cast<QFile*>(m_file.get())->setFileName(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        fail(writeFailure(path, m_file->errorString()));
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
    if (m_failed)
        return;
    reserve(m_encoder->requiredSpace(text.size()));
    char* end = m_encoder->appendToBuffer(m_buffer.data() + m_used, text);
    m_used = end - m_buffer.data();
}

void LineWriter::endLine()
{
    if (m_failed)
        return;
    reserve(m_encoder->requiredSpace(2));
    char* end = m_encoder->appendLineBreak(m_buffer.data() + m_used);
    m_used = end - m_buffer.data();
}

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
    } else {
        m_file->close();
        written = m_file->error() == QFileDevice::NoError;
    }
    if (!written) {
        fail(writeFailure(m_file->fileName(), m_file->errorString()));
        return false;
    }
    return true;
}

// Makes room for `bytes` more, writing out what the buffer holds when it is
// nearly full; a line longer than the buffer makes the buffer grow.
void LineWriter::reserve(qsizetype bytes)
{
    if (m_used + bytes <= qsizetype(m_buffer.size()))
        return;
    flush();
    if (bytes > qsizetype(m_buffer.size()))
        m_buffer.resize(std::size_t(bytes));
}

void LineWriter::flush()
{
    if (m_used > 0) {
        const qint64 written = m_file->write(m_buffer.data(), m_used);
        if (written != m_used)
            fail(writeFailure(m_file->fileName(), m_file->errorString(), written >= 0));
    }
    m_used = 0;
}

void LineWriter::fail(const QString& what)
{
    if (!m_failed)
        m_error = what;
    m_failed = true;
    if (auto* saveFile = qobject_cast<QSaveFile*>(m_file.get()); saveFile && saveFile->isOpen())
        saveFile->cancelWriting();
}
