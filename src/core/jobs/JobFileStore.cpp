#include "core/jobs/JobFileStore.h"

#include "core/jobs/JobFileConversion.h"

#include <QFile>

JobFileStore::JobFileStore(const QString& jobFilePath, const QString& settingsFilePath)
    : m_jobFilePath(jobFilePath)
    , m_settingsFilePath(settingsFilePath)
{
}

JobFileLoad JobFileStore::load(JobTable& table)
{
    JobFileLoad result;
    result.read = readJobFile(m_jobFilePath, table, &result.problem);
    if (result.read == JobFileRead::Failed)
        return result;
    m_jobsRead = true;
    if (result.read == JobFileRead::Missing)
        return result;
    // Only a file that really has the old layout is converted: a settings
    // file without Rel says nothing about a job file written by this release.
    const bool oldLayout = m_conversionPending && hasPre110Layout(table);
    if (oldLayout)
        convertPre110Layout(table);
    // The columns are written with the next store; until then the file stays as it was.
    if (lacksLaterColumns(table))
        addLaterColumns(table);
    if (oldLayout)
        convert(table, &result.problem.failure);
    else if (m_conversionPending)
        recordCurrentLayout();
    return result;
}

bool JobFileStore::convert(const JobTable& table, FileFailure* failure)
{
    if (!writeRelease110Settings(m_settingsFilePath, failure))
        return false;
    m_conversionPending = false;
    return save(table, failure) == JobFileSave::Saved;
}

void JobFileStore::recordCurrentLayout()
{
    // The job file needs no conversion; the settings file is brought up to
    // date once, so that the release stops counting as pending and Greek is
    // offered. When it cannot be written the job file is not at risk, so
    // nothing is said; the next start tries again.
    FileFailure ignored;
    if (writeRelease110Settings(m_settingsFilePath, &ignored))
        m_conversionPending = false;
}

JobFileSave JobFileStore::save(const JobTable& table, FileFailure* failure)
{
    if (!m_jobsRead && QFile::exists(m_jobFilePath))
        return JobFileSave::NotRead;
    if (!writeJobFile(m_jobFilePath, table, failure))
        return JobFileSave::Failed;
    m_jobsRead = true;
    return JobFileSave::Saved;
}
