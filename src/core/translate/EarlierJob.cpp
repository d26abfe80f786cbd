/*
 * Picks from the saved jobs the one of the same program and language pair with a different release
 * and the highest version number.
 */
#include "core/translate/EarlierJob.h"

#include <QVersionNumber>

namespace {

bool sameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool isEarlierReleaseOf(const TrcTrans& candidate, const TrcTrans& job)
{
    // A candidate without a program name never matches, even a job that has none either; the
    // release test also keeps the job itself out.
    return !candidate.sProgName.trimmed().isEmpty() && sameText(candidate.sProgName, job.sProgName)
        && sameText(candidate.sLangSrc, job.sLangSrc) && sameText(candidate.sLangDest, job.sLangDest)
        && !sameText(candidate.sProgVersion, job.sProgVersion);
}

QVersionNumber versionOf(const TrcTrans& job)
{
    return QVersionNumber::fromString(job.sProgVersion.trimmed());
}

} // namespace

std::optional<TrcTrans> findEarlierJob(const QList<TrcTrans>& jobs, const TrcTrans& job)
{
    std::optional<TrcTrans> found;
    for (const TrcTrans& candidate : jobs) {
        // ">=" lets a later candidate with an equal version replace the one found before it.
        if (isEarlierReleaseOf(candidate, job) && (!found || versionOf(candidate) >= versionOf(*found)))
            found = candidate;
    }
    return found;
}
