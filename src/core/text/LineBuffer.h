#pragma once

#include "core/text/LineBreaks.h"

#include <QByteArrayView>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

// The index of the first CR or LF at or after `from`, or `size` when there is none.
qsizetype findLineBreak(const char16_t* text, qsizetype from, qsizetype size);
// The same for bytes; sets `highByte` when a byte from 0x80 on comes before
// the break, so that a line of ASCII is known without a further look.
qsizetype findLineBreak(const char* text, qsizetype from, qsizetype size, bool& highByte);

// The text of a file as it is read piece by piece, cut into lines: decoded
// characters (char16_t) or the file's own bytes (char). Lines end at CR LF, at
// a lone CR and at a lone LF; a break at the very end starts no further line.
// Only the unfinished line is kept when the next piece comes, so a file of any
// size takes little memory. A line given out stays valid until the next call.
template <typename Char>
class LineBuffer
{
public:
    using View = std::conditional_t<std::is_same_v<Char, char>, QByteArrayView, QStringView>;

    // Moves the unfinished line to the front, to make room for the next piece.
    void keepUnfinishedLine()
    {
        const qsizetype kept = m_end - m_position;
        // Before the first piece there is no text at all, not even a buffer.
        if (kept > 0)
            std::memmove(m_text.get(), m_text.get() + m_position, std::size_t(kept) * sizeof(Char));
        m_end = kept;
        m_position = 0;
    }

    // Room for `size` more characters behind the text; added() tells how many came.
    // Left uninitialised: the reader writes every character before it is read.
    Char* room(qsizetype size)
    {
        if (m_end + size > m_capacity) {
            const qsizetype capacity = std::max(m_end + size, 2 * m_capacity);
            std::unique_ptr<Char[]> text(new Char[std::size_t(capacity)]);
            if (m_end > 0)
                std::memcpy(text.get(), m_text.get(), std::size_t(m_end) * sizeof(Char));
            m_text = std::move(text);
            m_capacity = capacity;
        }
        return m_text.get() + m_end;
    }
    void added(qsizetype count) { m_end += count; }
    void markFileEnded() { m_fileEnded = true; }
    bool fileEnded() const { return m_fileEnded; }

    // The text read so far that no line has taken yet.
    View unread() const { return View(m_text.get() + m_position, m_end - m_position); }
    void skip(qsizetype count) { m_position += count; }

    // The next line. `readPiece` appends the next piece of the file (or calls
    // fileEnded()) and returns false on a failure.
    template <typename ReadPiece>
    bool readLine(View& line, ReadPiece readPiece)
    {
        qsizetype scanFrom = m_position;
        for (;;) {
            const Char* text = m_text.get();
            const qsizetype lineBreak = findBreak(text, scanFrom);
            if (lineBreak < m_end) {
                qsizetype next = lineBreak + 1;
                // A CR at the end of the text read so far may still be followed by its LF.
                const bool breakComplete = text[lineBreak] == '\n' || next < m_end || m_fileEnded;
                if (breakComplete && text[lineBreak] == '\r' && next < m_end && text[next] == '\n')
                    ++next;
                // Knowing whether another line follows needs one character past the break.
                if (breakComplete && (next < m_end || m_fileEnded)) {
                    line = View(text + m_position, lineBreak - m_position);
                    m_lineBreak = next - lineBreak == 2 ? LineBreak::CrLf
                                  : text[lineBreak] == '\r' ? LineBreak::Cr
                                                            : LineBreak::Lf;
                    m_position = next;
                    m_lastLineRead = next >= m_end;
                    takeLine();
                    return true;
                }
                scanFrom = lineBreak;
            } else if (m_fileEnded) {
                if (m_position >= m_end)
                    return false;
                line = View(text + m_position, m_end - m_position);
                m_lineBreak.reset();
                m_position = m_end;
                m_lastLineRead = true;
                takeLine();
                return true;
            } else {
                scanFrom = m_end;
            }
            scanFrom -= m_position;
            if (!readPiece())
                return false;
            scanFrom += m_position;
        }
    }

    // After a line was read: true when no further line follows it.
    bool atEnd() const { return m_lastLineRead; }
    // After a line was read: the break that ended it; none for a last line without one.
    std::optional<LineBreak> lineBreak() const { return m_lineBreak; }
    // For bytes, after a line was read: true when it holds ASCII only.
    bool lineIsAscii() const { return m_lineIsAscii; }

private:
    qsizetype findBreak(const Char* text, qsizetype from)
    {
        if constexpr (std::is_same_v<Char, char>)
            return findLineBreak(text, from, m_end, m_highByte);
        else
            return findLineBreak(text, from, m_end);
    }
    void takeLine()
    {
        m_lineIsAscii = !m_highByte;
        m_highByte = false;
    }

    std::unique_ptr<Char[]> m_text;
    qsizetype m_capacity = 0;
    qsizetype m_end = 0;
    qsizetype m_position = 0; // start of the next line
    bool m_fileEnded = false;
    bool m_lastLineRead = false;
    bool m_highByte = false; // in the bytes of the next line looked at so far
    bool m_lineIsAscii = false;
    std::optional<LineBreak> m_lineBreak;
};
