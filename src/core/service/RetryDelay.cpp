#include "core/service/RetryDelay.h"

#include <algorithm>

namespace {

constexpr int kLongestWait = 60;

} // namespace

int retryDelaySeconds(int attempt, const QByteArray& retryAfter, const QDateTime& now)
{
    const QByteArray asked = retryAfter.trimmed();
    bool isNumber = false;
    const qint64 seconds = asked.toLongLong(&isNumber);
    if (isNumber && seconds >= 0)
        return int(std::min<qint64>(seconds, kLongestWait));
    // An HTTP date ends in "GMT", which Qt reads as a time zone only in its numeric form.
    QString dateText = QString::fromLatin1(asked);
    if (dateText.endsWith(QLatin1String(" GMT")))
        dateText = dateText.chopped(4) + QLatin1String(" +0000");
    const QDateTime date = QDateTime::fromString(dateText, Qt::RFC2822Date);
    if (date.isValid())
        return int(std::clamp<qint64>(now.secsTo(date), 0, kLongestWait));
    return std::min(1 << std::clamp(attempt - 1, 0, 30), kLongestWait);
}
