/*
 * Counts up, finds and counts markers of the form "#n#" in text or in UTF-8 bytes. A Marker writes
 * its digits right-aligned into two fixed arrays, one of char16_t and one of char, and keeps them
 * at the same positions. That lets next() count both up in place.
 */
#include "core/translate/Marker.h"

namespace {

// Counts the decimal number between the two "#" up by one; returns the new
// start when the number grows by a digit.
template <typename Char>
int countUp(Char* text, int start, int end)
{
    // end - 1 is the closing "#", so the last digit sits at end - 2. Nines carry leftward as
    // zeros, so "#19#" becomes "#20#".
    int digit = end - 2;
    while (text[digit] == '9') {
        text[digit] = '0';
        --digit;
    }
    if (text[digit] != '#') {
        ++text[digit];
        return start;
    }
    // For "#99#" the digits become "00", the opening "#" turns into '1', and a new "#" is written
    // one place left, giving "#100#".
    text[digit] = '1'; // all nines: one digit more
    text[--start] = '#';
    return start;
}

char16_t unit(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t unit(QByteArrayView text, qsizetype i)
{
    return uchar(text[i]);
}

QStringView wantedIn(QStringView, const Marker& marker)
{
    return marker.text();
}

QByteArrayView wantedIn(QByteArrayView, const Marker& marker)
{
    return marker.bytes();
}

template <typename View>
qsizetype findMarkerIn(View text, const Marker& marker)
{
    const View wanted = wantedIn(text, marker);
    // Each "#" is tried only while the whole marker still fits before the end of the text.
    for (qsizetype at = text.indexOf('#'); at >= 0 && at + wanted.size() <= text.size();
         at = text.indexOf('#', at + 1)) {
        if (text.sliced(at, wanted.size()) == wanted)
            return at;
    }
    return -1;
}

template <typename View>
int countMarkersIn(View text)
{
    int count = 0;
    qsizetype hash = text.indexOf('#');
    while (hash >= 0) {
        qsizetype end = hash + 1;
        while (end < text.size() && unit(text, end) >= u'0' && unit(text, end) <= u'9')
            ++end;
        const qsizetype digits = end - hash - 1;
        // No Marker has a leading zero, so "#07#" is not counted, while "#0#" is.
        const bool leadingZero = digits > 1 && unit(text, hash + 1) == u'0';
        if (digits > 0 && !leadingZero && end < text.size() && unit(text, end) == u'#') {
            ++count;
            // Resuming after the closing "#" means that in "#1#2#" the "#" that closes "#1#"
            // cannot also open "#2#".
            hash = text.indexOf('#', end + 1);
        } else {
            hash = text.indexOf('#', hash + 1);
        }
    }
    return count;
}

} // namespace

Marker::Marker(qint64 number)
{
    m_end = int(std::size(m_text));
    int i = m_end;
    m_text[--i] = u'#';
    // The do-while loop writes the digit "0" for number 0.
    do {
        m_text[--i] = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0);
    m_text[--i] = u'#';
    m_start = i;
    for (; i < m_end; ++i)
        m_bytes[i] = char(m_text[i]);
}

void Marker::next()
{
    // The bytes are counted first, while m_start is still the old value, because both arrays share
    // positions.
    countUp(m_bytes, m_start, m_end);
    m_start = countUp(m_text, m_start, m_end);
}

qsizetype findMarker(QStringView text, const Marker& marker)
{
    return findMarkerIn(text, marker);
}

qsizetype findMarker(QByteArrayView text, const Marker& marker)
{
    return findMarkerIn(text, marker);
}

int countMarkers(QStringView text)
{
    return countMarkersIn(text);
}

int countMarkers(QByteArrayView text)
{
    return countMarkersIn(text);
}
