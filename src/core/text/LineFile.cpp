/*
 * Reads lines either from a string in memory (TextLines) or from files read in fixed pieces into a
 * LineBuffer, which calls readPiece whenever the end of a line is not yet in the buffer.
 * LineReader decodes each piece with a ChunkDecoder and carries the bytes of a character cut at
 * the piece's end over to the next piece. ByteLineReader keeps the raw bytes. Utf8LineReader
 * passes on valid UTF-8 lines as bytes and decodes only the rest. A read failure is stored in
 * PieceFile, which closes the file, so later readLine calls return false.
 */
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
    // The appended LF decodes to exactly one QChar, which the truncate below removes.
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
    // An empty text, or one whose last break has already been passed, gives no further line.
    if (m_position >= size)
        return false;
    const auto* text = reinterpret_cast<const char16_t*>(m_text.data());
    const qsizetype lineBreak = findLineBreak(text, m_position, size);
    line = m_text.sliced(m_position, lineBreak - m_position);
    m_position = lineBreak + 1;
    // CR LF counts as one break: for "a\r\nb" the first line is "a" and the next one starts at 3.
    // A CR that is the last character leaves the position at size.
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
    // fail closes the file, so isReadable turns false and the buffer's readLine stops asking for
    // pieces.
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
    // emplace replaces any decoder from an earlier open, so no converter state is carried over
    // from it.
    m_decoder.emplace(encoding);
    if (!m_decoder->isValid()) {
        fail(failureWithText(QStringLiteral("This system has no converter for %1 to read")
                                 .arg(encodingItemTexts().at(int(encoding)))));
        return false;
    }
    // The mark is checked and cleared in the first readPiece; it is empty for ASCII and UTF-7.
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
    // m_bytes only grows; it holds the carried cut character followed by the new piece.
    if (m_bytes.size() < m_carried + m_pieceSize)
        m_bytes.resize(m_carried + m_pieceSize);
    const qint64 count = read(m_bytes.data() + m_carried, m_pieceSize);
    if (count < 0)
        return false;
    const bool fileEnded = count == 0;
    if (fileEnded)
        m_text.markFileEnded();

    QByteArrayView bytes(m_bytes.constData(), m_carried + count);
    // Clearing m_mark after one check means a mark is looked for only at the start of the file.
    if (!m_mark.isEmpty() && (bytes.size() >= m_mark.size() || fileEnded)) {
        if (bytes.startsWith(m_mark))
            bytes = bytes.sliced(m_mark.size());
        m_mark.clear();
    }
    // At the end of the file every byte is decoded; appendLast turns a lone last UTF-16 byte into
    // U+FFFD.
    const qsizetype complete = fileEnded ? bytes.size() : m_decoder->completeLength(bytes);
    auto* out = reinterpret_cast<QChar*>(m_text.room(m_decoder->requiredSpace(complete) + 1));
    const QChar* end = fileEnded ? m_decoder->appendLast(out, bytes) : m_decoder->appendToBuffer(out, bytes.first(complete));
    m_text.added(end - out);

    // The bytes that were not decoded move to the front of m_bytes, and the next read appends
    // behind them: a 5-byte UTF-16 piece decodes 4 bytes and carries 1.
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
    // room() makes space for a full piece right behind the unfinished line, so the bytes need no
    // copy.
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
    // An ASCII-only line, known from the scan, skips the isUtf8 check.
    if (m_bytes.lineIsAscii() || isUtf8(bytes)) {
        line = bytes;
    } else {
        // m_decoded owns the text behind the view, which stays valid until the next call.
        m_decoded = decodeInvalidUtf8Line(bytes);
        line = QStringView(m_decoded);
    }
    return true;
}

LineEncoding textListEncoding(const QString& path)
{
    QFile probe(path);
    QByteArray head;
    // If the file cannot be opened, head stays empty and UTF-8 is chosen; LineReader then skips
    // the UTF-8 mark itself.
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

bool readAllLines(const QString& path, LineEncoding encoding, QStringList& lines, FileFailure& failure)
{
    LineReader reader;
    if (reader.open(path, encoding)) {
        QStringView line;
        while (reader.readLine(line))
            lines << line.toString();
    }
    // Lines read before a failure stay in `lines`.
    failure = reader.failure();
    return !reader.hasError();
}
