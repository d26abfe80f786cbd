/*
 * Turns a service's problems into the check's placeholder problems, finding each detail by the
 * kind's offset from the first service detail.
 */
#include "core/service/ServiceProblems.h"

// Only the distance between the first and last entries is checked, so both enums must also keep
// their entries in between in matching order.
static_assert(int(ProblemDetail::ServiceAcceleratorMoved) - int(ProblemDetail::ServiceTokensLost)
                  == int(ServiceProblemKind::AcceleratorMoved) - int(ServiceProblemKind::TokensLost),
              "one detail for each kind of a service's problem, in the same order");

PlaceholderProblem placeholderProblem(const ServiceTextProblem& problem)
{
    // The details of a service's problems follow ServiceProblemKind's order.
    const auto detail = ProblemDetail(int(ProblemDetail::ServiceTokensLost) + int(problem.kind));
    return {PlaceholderKind::Service, detail, problem.arguments};
}

QList<LineProblem> serviceLineProblems(const QList<ServiceTextProblem>& problems,
                                       const QList<qsizetype>& markerLines)
{
    QList<LineProblem> lines;
    for (const ServiceTextProblem& problem : problems) {
        if (problem.text < 0 || problem.text >= markerLines.size())
            continue;
        // The stored line is one past the marker's index, and both line fields of the problem get
        // that same value.
        const qsizetype line = markerLines.at(problem.text) + 1;
        lines << LineProblem{line, line, placeholderProblem(problem)};
    }
    return lines;
}
