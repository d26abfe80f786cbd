#include "core/translate/Marker.h"

Marker::Marker(qint64 number)
{
    m_end = int(std::size(m_text));
    int i = m_end;
    m_text[--i] = u'#';
    do {
        m_text[--i] = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0);
    m_text[--i] = u'#';
    m_start = i;
}

void Marker::next()
{
    int digit = m_end - 2;
    while (m_text[digit] == u'9') {
        m_text[digit] = u'0';
        --digit;
    }
    if (m_text[digit] == u'#') { // all nines: one digit more
        m_text[digit] = u'1';
        m_text[--m_start] = u'#';
    } else {
        ++m_text[digit];
    }
}

qsizetype findMarker(QStringView text, const Marker& marker)
{
    const QStringView wanted = marker.text();
    for (qsizetype at = text.indexOf(u'#'); at >= 0 && at + wanted.size() <= text.size();
         at = text.indexOf(u'#', at + 1)) {
        if (text.sliced(at, wanted.size()) == wanted)
            return at;
    }
    return -1;
}

int countMarkers(QStringView text)
{
    int count = 0;
    qsizetype hash = text.indexOf(u'#');
    while (hash >= 0) {
        qsizetype end = hash + 1;
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        const qsizetype digits = end - hash - 1;
        const bool leadingZero = digits > 1 && text[hash + 1] == u'0';
        if (digits > 0 && !leadingZero && end < text.size() && text[end] == u'#') {
            ++count;
            hash = text.indexOf(u'#', end + 1);
        } else {
            hash = text.indexOf(u'#', hash + 1);
        }
    }
    return count;
}
