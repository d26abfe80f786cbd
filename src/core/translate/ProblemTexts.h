#pragma once

#include "core/translate/PlaceholderCheck.h"

#include <QString>
#include <QStringList>

// The words for the placeholder check's findings in one interface language,
// looked up once, as a large file can have a problem on every line.
class ProblemTexts
{
public:
    // From the messages of `languageFile`; with none, the built-in English.
    explicit ProblemTexts(const QString& languageFile);

    QString kindName(PlaceholderKind kind) const;
    const QStringList& kindNames() const { return m_kindNames; }
    QString detail(const PlaceholderProblem& problem) const;

private:
    QStringList m_kindNames;       // by PlaceholderKind
    QStringList m_detailTemplates; // by ProblemDetail
};
