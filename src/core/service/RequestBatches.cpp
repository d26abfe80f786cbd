/*
 * Packs texts greedily in order: a batch closes when the next text would break either limit, but
 * an empty batch always takes its first text. Sizes {5, 5, 20} with limit 10 give {0, 1} and {2}.
 */
#include "core/service/RequestBatches.h"

QList<QList<int>> requestBatches(const QList<qsizetype>& sizes, qsizetype sizeLimit, int textLimit)
{
    QList<QList<int>> batches;
    QList<int> batch;
    qsizetype batchSize = 0;
    for (int text = 0; text < sizes.size(); ++text) {
        const qsizetype size = sizes.at(text);
        if (!batch.isEmpty() && (batchSize + size > sizeLimit || batch.size() >= textLimit)) {
            batches << batch;
            batch.clear();
            batchSize = 0;
        }
        batch << text;
        batchSize += size;
    }
    if (!batch.isEmpty())
        batches << batch;
    return batches;
}
