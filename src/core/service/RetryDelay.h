#pragma once

#include <QByteArray>
#include <QDateTime>

// The seconds to wait before retry `attempt` (1 for the first) of a request
// that a service turned away for now (429, 503): what its Retry-After asks,
// as seconds or as a date, else 1, 2, 4, 8 and 16 seconds; at most a minute.
int retryDelaySeconds(int attempt, const QByteArray& retryAfter, const QDateTime& now);
