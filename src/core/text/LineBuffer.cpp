/*
 * Finds the next CR or LF for LineBuffer, either in decoded UTF-16 text or in a file's raw bytes.
 * When ZOVANTA_SSE2 is defined, it compares sixteen bytes per step and then finishes the tail one
 * character at a time. The byte version also records whether a byte from 0x80 on precedes the
 * break.
 */
#include "core/text/LineBuffer.h"

#include "core/text/Sse2.h"

#include <QtAlgorithms>

// This search is most of the work of reading a file, so it looks at eight
// characters (sixteen bytes) at a time where the processor allows.
qsizetype findLineBreak(const char16_t* text, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#ifdef ZOVANTA_SSE2
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    // The `i + 8 <= size` bound keeps each unaligned load inside the text; the rest goes to the
    // plain loop below.
    for (; i + 8 <= size; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // movemask gives two bits per 16-bit character, so the trailing zero count is halved: a
        // break at character 3 sets bits 6 and 7, and 6 / 2 = 3.
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chars, cr), _mm_cmpeq_epi16(chars, lf)));
        if (found != 0)
            return i + qCountTrailingZeroBits(uint(found)) / 2;
    }
#endif
    for (; i < size; ++i) {
        const char16_t c = text[i];
        // The `c <= u'\r'` test rejects most characters with one comparison before the two
        // equality tests.
        if (c <= u'\r' && (c == u'\r' || c == u'\n'))
            return i;
    }
    return size;
}

qsizetype findLineBreak(const char* text, qsizetype from, qsizetype size, bool& highByte)
{
    qsizetype i = from;
#ifdef ZOVANTA_SSE2
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // Each bit is set for a byte whose top bit is set, that is a byte from 0x80 on.
        const uint high = uint(_mm_movemask_epi8(bytes));
        const uint found = uint(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        if (found != 0) {
            // With found = 0b1000 (break at byte 3), found & -found is 0b1000, and minus 1 gives
            // 0b0111 for bytes 0 to 2.
            const uint before = (found & (0u - found)) - 1; // the bytes before the first break
            highByte = highByte || (high & before) != 0;
            return i + qCountTrailingZeroBits(found);
        }
        highByte = highByte || high != 0;
    }
#endif
    for (; i < size; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n')
            return i;
        // highByte is only ever set here; LineBuffer clears it once per line.
        highByte = highByte || uchar(c) >= 0x80;
    }
    return size;
}
