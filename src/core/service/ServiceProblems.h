#pragma once

#include "core/service/ServiceResults.h"
#include "core/translate/TranslationCheck.h"

#include <QList>

// What a service did to a text in the words of the check's findings: the
// kind Service, with the detail of the service's problem.
PlaceholderProblem placeholderProblem(const ServiceTextProblem& problem);

// The problems of a run at the lines of their texts, in the order given:
// text n stands on line `markerLines[n]` (from 0) of the source and the
// destination alike. A text without a line is left out.
QList<LineProblem> serviceLineProblems(const QList<ServiceTextProblem>& problems,
                                       const QList<qsizetype>& markerLines);
