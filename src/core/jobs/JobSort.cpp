/*
 * Turns header clicks into a list of sort keys and that list into an order of row indices.
 * clickSortKey edits the keys in place, and sortedRowOrder stable-sorts the indices 0..n-1 with
 * jobRowLess, so the rows themselves are never moved.
 */
#include "core/jobs/JobSort.h"

#include <algorithm>
#include <numeric>

void clickSortKey(QList<JobSortKey>& keys, int column, bool furtherKey)
{
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [column](const JobSortKey& key) { return key.column == column; });
    if (furtherKey) {
        if (found == keys.end())
            keys.append({column, true});
        else
            found->ascending = !found->ascending;
        return;
    }
    // With keys [{3, ascending}], a plain click on 3 gives [{3, descending}] and a further plain
    // click gives [{3, ascending}] again; a plain click always drops every other key.
    const bool reverse = !keys.isEmpty() && keys.first().column == column && keys.first().ascending;
    keys = {{column, !reverse}};
}

bool jobRowLess(const QStringList& a, const QStringList& b, const QList<JobSortKey>& keys)
{
    for (const JobSortKey& key : keys) {
        // at() requires every key column to lie inside both rows.
        const QString& left = a.at(key.column);
        const QString& right = b.at(key.column);
        // When only one cell is empty, the filled one comes first whatever the key's direction;
        // two empty cells tie on this key and the next key decides.
        if (left.isEmpty() || right.isEmpty()) {
            if (left.isEmpty() != right.isEmpty())
                return right.isEmpty();
            continue;
        }
        const int order = QString::compare(left, right, Qt::CaseInsensitive);
        if (order != 0)
            return key.ascending ? order < 0 : order > 0;
    }
    return false;
}

QList<int> sortedRowOrder(const QList<QStringList>& rows, const QList<JobSortKey>& keys)
{
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable sorting keeps rows that are equal on all keys in their input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return jobRowLess(rows.at(a), rows.at(b), keys); });
    return order;
}
