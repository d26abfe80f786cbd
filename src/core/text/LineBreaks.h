#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The line breaks of UTF-8 text: counted, told apart and joined, for files
// whose breaks are kept as they were stored.

enum class LineBreak { CrLf, Cr, Lf, LineSeparator };

// U+2028 if it occurs; otherwise CR when there are CRs but no LF, LF when
// there are LFs but no CR, and CR LF in every other case.
LineBreak detectLineBreak(QByteArrayView utf8);

// Every CR LF, lone CR, lone LF and U+2028 becomes one LF, in place.
void joinByLf(QByteArray& utf8);
// The same for `size` bytes at `begin`; returns their new size.
qsizetype joinByLfInPlace(char* begin, qsizetype size);

// The line breaks of a text in order when they are not all `lineBreak`, else none.
QList<LineBreak> mixedLineBreaks(QByteArrayView utf8, LineBreak lineBreak);

// Every line break of the text becomes `lineBreak`; nothing is added at the end.
QByteArray joinedBy(QByteArrayView utf8, LineBreak lineBreak);

// The LF-joined text with each LF replaced by the break of the same place in `breaks`.
QByteArray joinedByEach(QByteArrayView utf8, const QList<LineBreak>& breaks);

struct LineBreakCounts
{
    qsizetype crLf = 0;
    qsizetype cr = 0; // lone
    qsizetype lf = 0; // lone
    qsizetype separator = 0;
};

// The line breaks of a text that comes piece by piece. Their order is kept
// only once they turn out mixed; until then the count says it all.
class LineBreakTally
{
public:
    // The next piece; none ends within a CR LF or a U+2028.
    void add(QByteArrayView utf8);

    // The style detectLineBreak() gives for the whole text.
    LineBreak style() const;
    // Every break in order when they are not all of one kind, else none.
    QList<LineBreak> mixedBreaks() const;

private:
    LineBreakCounts m_counts;
    std::optional<LineBreak> m_sole; // the kind of every break so far
    bool m_mixed = false;
    QList<LineBreak> m_breaks;
};
