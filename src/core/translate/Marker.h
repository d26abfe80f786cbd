#pragma once

#include <QByteArrayView>
#include <QStringView>

// The marker that stands for text n in the marked destination: "#", the
// decimal number n without leading zeros, "#" again ("#0#", "#1#", ...).
// The extraction and the merge need one a line, in order, so a marker counts
// up in place rather than being formatted anew.
class Marker
{
public:
    explicit Marker(qint64 number = 0);
    QStringView text() const { return QStringView(m_text + m_start, m_end - m_start); }
    // The same as bytes, for lines read as bytes: a marker is ASCII.
    QByteArrayView bytes() const { return QByteArrayView(m_bytes + m_start, m_end - m_start); }
    void next(); // the marker of the next number

private:
    char16_t m_text[24];
    char m_bytes[24];
    int m_start;
    int m_end;
};

// Where the marker first occurs in a text, or -1.
qsizetype findMarker(QStringView text, const Marker& marker);
qsizetype findMarker(QByteArrayView text, const Marker& marker);

// How many markers a text holds, read from left to right without overlap.
int countMarkers(QStringView text);
int countMarkers(QByteArrayView text);
