#pragma once

#include <QStringView>

// The marker that stands for text n in the marked destination: "#", the
// decimal number n without leading zeros, "#" again ("#0#", "#1#", ...).
// Built without allocating, since the extraction and the merge make one a line.
class Marker
{
public:
    explicit Marker(qint64 number);
    QStringView text() const { return QStringView(m_text + m_start, m_end - m_start); }

private:
    char16_t m_text[24];
    int m_start;
    int m_end;
};

// How many markers a text holds, read from left to right without overlap.
int countMarkers(QStringView text);
