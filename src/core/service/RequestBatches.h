#pragma once

#include <QList>

// Groups texts, in order, into requests of at most `textLimit` texts whose
// sizes add up to at most `sizeLimit`; a text larger than that goes alone.
// `sizes` holds the size of each text; the requests hold text indexes.
QList<QList<int>> requestBatches(const QList<qsizetype>& sizes, qsizetype sizeLimit, int textLimit);
