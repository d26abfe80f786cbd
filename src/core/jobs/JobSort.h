#pragma once

#include <QList>
#include <QStringList>

// Sorting the job rows by header clicks.
struct JobSortKey
{
    int column = 0;
    bool ascending = true;

    bool operator==(const JobSortKey& other) const
    {
        return column == other.column && ascending == other.ascending;
    }
};

// A header click: a plain click sorts by that column alone, and reverses the
// order when the column already was the first key; a click that adds a
// further key appends the column, or reverses it when it is a key already.
void clickSortKey(QList<JobSortKey>& keys, int column, bool furtherKey);

// Text order without regard to case, empty cells last in either direction;
// rows equal on every key keep their order.
bool jobRowLess(const QStringList& a, const QStringList& b, const QList<JobSortKey>& keys);

// The row indices in sorted order.
QList<int> sortedRowOrder(const QList<QStringList>& rows, const QList<JobSortKey>& keys);
