/*
 * Counts, tells apart and rewrites the line breaks of UTF-8 text: CR LF, lone CR, lone LF and
 * U+2028. Reading joins every break to one LF in place, and LineBreakTally counts the kinds piece
 * by piece, recording their order only once they prove mixed. Writing turns the LFs back into one
 * style with joinedBy, or into each recorded break with joinedByEach. U+2028 is found by its first
 * byte and then compared whole.
 */
#include "core/text/LineBreaks.h"

#include <algorithm>
#include <cstring>

namespace {

const QByteArray kLineSeparator("\xE2\x80\xA8"); // U+2028 in UTF-8

// CrLf breaks out of the switch, so every enum value returns without a default branch.
QByteArray lineBreakBytes(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::Cr:
        return QByteArrayLiteral("\r");
    case LineBreak::Lf:
        return QByteArrayLiteral("\n");
    case LineBreak::LineSeparator:
        return kLineSeparator;
    case LineBreak::CrLf:
        break;
    }
    return QByteArrayLiteral("\r\n");
}

// Calls `found` with the index of every `byte` in the text. memchr skips the
// bytes between at many times the speed of a loop over each of them, which
// counts with files of a million lines.
template<typename Found>
void forEachByte(QByteArrayView text, char byte, Found found)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* at = begin; at != end; ++at) {
        // `at` jumps to each match, and the loop's increment moves it one past; a match on the
        // last byte thus ends the loop at `end`.
        at = static_cast<const char*>(std::memchr(at, byte, size_t(end - at)));
        if (!at)
            return;
        found(at - begin);
    }
}

bool isLineSeparatorAt(QByteArrayView utf8, qsizetype index)
{
    return utf8.sliced(index).startsWith(kLineSeparator);
}

LineBreakCounts countLineBreaks(QByteArrayView utf8)
{
    LineBreakCounts counts;
    forEachByte(utf8, '\r', [&](qsizetype at) {
        // A CR that is the text's last byte counts as lone.
        ++(at + 1 < utf8.size() && utf8[at + 1] == '\n' ? counts.crLf : counts.cr);
    });
    forEachByte(utf8, '\n', [&](qsizetype) { ++counts.lf; });
    // The LF of every CR LF was counted as lone above; taking crLf off leaves only the lone LFs.
    counts.lf -= counts.crLf;
    // Only a whole three-byte match counts, because this lead byte also begins other characters.
    forEachByte(utf8, kLineSeparator[0], [&](qsizetype at) { counts.separator += isLineSeparatorAt(utf8, at); });
    return counts;
}

qsizetype breakCount(const LineBreakCounts& counts)
{
    return counts.crLf + counts.cr + counts.lf + counts.separator;
}

// The kind of every line break counted, when there are breaks and all of one kind.
std::optional<LineBreak> soleLineBreak(const LineBreakCounts& counts)
{
    const qsizetype total = breakCount(counts);
    if (total == 0)
        return std::nullopt;
    // The first kind whose count equals the total wins. The function has already returned when
    // there are no breaks, so a zero count cannot match here.
    const std::pair<qsizetype, LineBreak> kinds[] = {{counts.crLf, LineBreak::CrLf},
                                                     {counts.cr, LineBreak::Cr},
                                                     {counts.lf, LineBreak::Lf},
                                                     {counts.separator, LineBreak::LineSeparator}};
    for (const auto& [count, kind] : kinds) {
        if (count == total)
            return kind;
    }
    return std::nullopt;
}

LineBreak lineBreakStyle(const LineBreakCounts& counts)
{
    // Any U+2028 decides the style, even when other breaks outnumber it.
    if (counts.separator > 0)
        return LineBreak::LineSeparator;
    const bool hasCr = counts.crLf + counts.cr > 0;
    const bool hasLf = counts.crLf + counts.lf > 0;
    if (hasCr && !hasLf)
        return LineBreak::Cr;
    if (hasLf && !hasCr)
        return LineBreak::Lf;
    // A mix of CR and LF, CR LF alone, and a text with no breaks at all end here.
    return LineBreak::CrLf;
}

// Whether any line break of the text is not `lineBreak`.
bool hasOtherBreaks(const LineBreakCounts& counts, LineBreak lineBreak)
{
    return (lineBreak != LineBreak::CrLf && counts.crLf > 0) || (lineBreak != LineBreak::Cr && counts.cr > 0)
           || (lineBreak != LineBreak::Lf && counts.lf > 0)
           || (lineBreak != LineBreak::LineSeparator && counts.separator > 0);
}

QList<LineBreak> lineBreaksInOrder(QByteArrayView utf8)
{
    QList<LineBreak> breaks;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r') {
            const bool crLf = i + 1 < utf8.size() && utf8[i + 1] == '\n';
            breaks.append(crLf ? LineBreak::CrLf : LineBreak::Cr);
            // Skips the LF of a CR LF, so it is not recorded again as a lone LF.
            i += crLf ? 1 : 0;
        } else if (utf8[i] == '\n') {
            breaks.append(LineBreak::Lf);
        } else if (isLineSeparatorAt(utf8, i)) {
            breaks.append(LineBreak::LineSeparator);
            // Skips the separator's remaining bytes; the loop's own increment skips one of them.
            i += kLineSeparator.size() - 1;
        }
    }
    return breaks;
}

// Where the next CR (or, when the text has them, U+2028) may start, or `end`.
const char* nextBreakCandidate(const char* from, const char* end, bool withSeparators)
{
    // With separators, each byte has to be tested, because memchr looks for only one byte value.
    if (withSeparators)
        return std::find_if(from, end, [](char c) { return c == '\r' || c == kLineSeparator[0]; });
    const void* found = std::memchr(from, '\r', size_t(end - from));
    return found ? static_cast<const char*>(found) : end;
}

} // namespace

qsizetype joinByLfInPlace(char* const begin, qsizetype size)
{
    const QByteArrayView utf8(begin, size);
    bool hasSeparators = false;
    forEachByte(utf8, kLineSeparator[0], [&](qsizetype at) { hasSeparators |= isLineSeparatorAt(utf8, at); });
    // A text with neither CR nor U+2028 already breaks only by LF and stays as it is.
    if (!hasSeparators && !utf8.contains('\r'))
        return size;
    // Every break shrinks or keeps its length, so the text is rewritten where
    // it is, the runs between breaks moved down whole.
    const char* const end = begin + size;
    char* out = begin;
    for (const char* at = begin; at != end;) {
        const char* candidate = nextBreakCandidate(at, end, hasSeparators);
        // memmove, because `out` never passes `at` and the ranges can overlap.
        std::memmove(out, at, size_t(candidate - at));
        out += candidate - at;
        at = candidate;
        if (at == end)
            break;
        // A candidate that is the separator's lead byte but not a whole U+2028 falls to the last
        // branch: it is copied as a single byte, and the search goes on after it.
        if (*at == '\r') {
            *out++ = '\n';
            // A CR LF becomes one LF, one byte shorter; a lone CR keeps its length.
            at += at + 1 != end && at[1] == '\n' ? 2 : 1;
        } else if (isLineSeparatorAt(QByteArrayView(at, end), 0)) {
            *out++ = '\n';
            // U+2028 shrinks from three bytes to one.
            at += kLineSeparator.size();
        } else {
            *out++ = *at++;
        }
    }
    // The new size, never more than `size`.
    return out - begin;
}

LineBreak detectLineBreak(QByteArrayView utf8)
{
    return lineBreakStyle(countLineBreaks(utf8));
}

void joinByLf(QByteArray& utf8)
{
    utf8.truncate(joinByLfInPlace(utf8.data(), utf8.size()));
}

QList<LineBreak> mixedLineBreaks(QByteArrayView utf8, LineBreak lineBreak)
{
    // The order is taken only when some break differs from `lineBreak`, so a uniform text costs
    // one count and no list.
    return hasOtherBreaks(countLineBreaks(utf8), lineBreak) ? lineBreaksInOrder(utf8) : QList<LineBreak>();
}

QByteArray joinedByEach(QByteArrayView utf8, const QList<LineBreak>& breaks)
{
    QByteArray result;
    // Each LF gives way to at most three bytes, two more than it takes, so this reserve covers any
    // mix of breaks.
    result.reserve(utf8.size() + breaks.size() * 2);
    qsizetype lineStart = 0;
    for (const LineBreak lineBreak : breaks) {
        // Each break takes the next LF in turn; `breaks` is expected to hold one entry per LF.
        const qsizetype lineEnd = utf8.indexOf('\n', lineStart);
        result.append(utf8.sliced(lineStart, lineEnd - lineStart)).append(lineBreakBytes(lineBreak));
        lineStart = lineEnd + 1;
    }
    // The rest after the last break is appended without a break; it is an empty line when the text
    // ends with a break.
    return result.append(utf8.sliced(lineStart));
}

QByteArray joinedBy(QByteArrayView utf8, LineBreak lineBreak)
{
    QByteArray result = utf8.toByteArray();
    // Joining by LF first makes breaks of every kind come out as the one style.
    joinByLf(result);
    if (lineBreak != LineBreak::Lf)
        result.replace('\n', lineBreakBytes(lineBreak));
    return result;
}

void LineBreakTally::add(QByteArrayView utf8)
{
    const LineBreakCounts piece = countLineBreaks(utf8);
    // A piece with no breaks changes nothing here, and once the tally is mixed, pieces are no
    // longer classified.
    if (!m_mixed && breakCount(piece) > 0) {
        const std::optional<LineBreak> kind = soleLineBreak(piece);
        // A piece of one kind that matches the kind so far keeps the tally unmixed.
        if (kind && (!m_sole || m_sole == kind)) {
            m_sole = kind;
        } else {
            m_mixed = true;
            if (m_sole)
                m_breaks.fill(*m_sole, breakCount(m_counts));
        }
    }
    if (m_mixed)
        m_breaks += lineBreaksInOrder(utf8);
    // The totals are updated last, so breakCount(m_counts) above counts only the earlier pieces.
    m_counts.crLf += piece.crLf;
    m_counts.cr += piece.cr;
    m_counts.lf += piece.lf;
    m_counts.separator += piece.separator;
}

LineBreak LineBreakTally::style() const
{
    return lineBreakStyle(m_counts);
}

QList<LineBreak> LineBreakTally::mixedBreaks() const
{
    // Breaks that are all of one kind give an empty list.
    return m_mixed ? m_breaks : QList<LineBreak>();
}
