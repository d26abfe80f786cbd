#pragma once

#include "core/jobs/JobFile.h"
#include "core/jobs/JobTable.h"

#include <QString>

// What loading the job file gave.
struct JobFileLoad
{
    // Read: the table holds the file's jobs, converted to the current
    // layout; Missing: there is no job file and the table is as it was;
    // Failed: the file could not be read and the table is as it was.
    JobFileRead read = JobFileRead::Missing;
    // Why loading failed: the file could not be read or is damaged, or a
    // conversion could not be recorded (the table then holds the converted
    // jobs all the same).
    JobFileProblem problem;

    bool ok() const { return !problem.occurred(); }
};

enum class JobFileSave {
    Saved,
    Failed,  // the file could not be written; the one before stays whole
    NotRead, // a job file exists that was never read: writing over it would lose its jobs
};

// The job file of a run, as the job list loads and stores it. Loading brings
// an older layout up to date: a job file from before release 110 gets its
// encoding column (when the settings file says the conversion is due) and is
// written back at once, with the release recorded in the settings file; a
// job list from before the choice of translators or of line breaks gets
// those columns, written with the next store.
class JobFileStore
{
public:
    JobFileStore(const QString& jobFilePath, const QString& settingsFilePath);

    // The settings file's release is older than this program's data layout,
    // so the job file may still have the layout from before release 110.
    void setConversionPending(bool pending) { m_conversionPending = pending; }

    // Reads the job file into `table`. Cells the file has no line for keep
    // what they held.
    JobFileLoad load(JobTable& table);

    // Writes the table as the job file, replacing it whole or not at all;
    // `failure` tells why a write failed.
    JobFileSave save(const JobTable& table, FileFailure* failure);

private:
    bool convert(const JobTable& table, FileFailure* failure);
    void recordCurrentLayout();

    QString m_jobFilePath;
    QString m_settingsFilePath;
    bool m_conversionPending = false;
    // The table holds the job file's jobs (or there was no job file), so a
    // store cannot lose jobs that were never read.
    bool m_jobsRead = false;
};
