#pragma once

#include "core/jobs/TrcTrans.h"

#include <QList>
#include <optional>

// The earlier job whose translation a job can carry over: one of the same
// program with the same source and destination language codes (all compared
// trimmed and without regard to letter case) and another release. Among
// several, the one with the highest release, read as a version number
// ("6.10" above "6.9"); on a tie the later one in the list.
std::optional<TrcTrans> findEarlierJob(const QList<TrcTrans>& jobs, const TrcTrans& job);
