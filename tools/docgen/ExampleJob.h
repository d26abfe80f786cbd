#pragma once

#include "core/jobs/TrcTrans.h"

#include <QHash>
#include <QString>

// The small job the quick-start pictures show: release 2.0 of a note-taking
// program, translated from English to German, with the translation of its
// release 1.0 to carry over. Its help texts are long enough that a web
// translator taking 1500 characters at once gets them in two blocks, and
// one translation loses a placeholder, so the check has a problem to show.
class ExampleJob
{
public:
    // Writes the example's language files into `folder` (with a trailing "/").
    explicit ExampleJob(const QString& folder);

    // Release 1.0, as the job list holds it after its translation.
    TrcTrans earlierJob() const;
    // What step 1 is filled with for release 2.0.
    TrcTrans newJob() const;

    // The German of the texts the translator is given, line by line; empty
    // when a line is not one of the example's texts.
    QString translated(const QString& texts) const;

private:
    QString m_folder;
    QHash<QString, QString> m_german;
};
