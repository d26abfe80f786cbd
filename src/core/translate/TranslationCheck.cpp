/*
 * Checks a translated key list against its source line by line. KeyPairing matches each
 * translation line to a source line by key, and checkPairedLine turns each pairing into problems.
 * Source lines that stay unpaired become missing-key problems at the end. Line numbers in the
 * results count from 1, with 0 for the side that has no line.
 */
#include "core/translate/TranslationCheck.h"

#include "core/translate/KeyPairing.h"

QList<PlaceholderProblem> checkPairedLine(const CheckRules& rules, qsizetype index, QStringView line, qsizetype pair,
                                          QStringView sourceLine)
{
    // An unpaired translation line carries a key the source lacks; its key text is reported so
    // that the line can be found.
    if (pair == KeyPairing::kUnpaired) {
        const QString key = CheckRules::keyText(line, rules.classify(index, line));
        return {{PlaceholderKind::Key, ProblemDetail::KeyExtra, {key}}};
    }
    // Any other negative pair is not checked and gives no problem; only kUnpaired is reported.
    if (pair < 0)
        return {};
    const LineClass sourceClass = rules.classify(pair, sourceLine);
    // Only a translatable source line is compared; keys, comments and other roles pass without a
    // check.
    if (sourceClass.role != LineRole::Translatable)
        return {};
    const LineClass lineClass = rules.classify(index, line);
    // Both heads are cut off by their own headLength before comparing, so only the texts after the
    // keys are checked for placeholders.
    return checkTranslation(rules.comparableText(sourceLine.sliced(sourceClass.headLength)),
                            rules.comparableText(line.sliced(lineClass.headLength)));
}

PlaceholderProblem missingKeyProblem(const CheckRules& rules, qsizetype index, QStringView sourceLine)
{
    return {PlaceholderKind::Key, ProblemDetail::KeyMissing,
            {CheckRules::keyText(sourceLine, rules.classify(index, sourceLine))}};
}

QList<LineProblem> checkTranslatedLines(const QStringList& source, const QStringList& translation,
                                        const CheckRules& rules)
{
    // The lambda captures `source` by reference, so the pairing must not outlive this call.
    KeyPairing pairing(rules, [&source](qsizetype index) { return source.at(index); }, source.size());
    QList<LineProblem> problems;
    for (qsizetype index = 0; index < translation.size(); ++index) {
        const QString& line = translation.at(index);
        const qsizetype pair = pairing.pair(index, line);
        // Without a pair the source line stays empty; checkPairedLine does not read it in that
        // case.
        const QString sourceLine = pair >= 0 ? source.at(pair) : QString();
        for (const PlaceholderProblem& problem : checkPairedLine(rules, index, line, pair, sourceLine))
            problems << LineProblem{index + 1, pair >= 0 ? pair + 1 : 0, problem};
    }
    for (const qsizetype missing : pairing.unpairedSourceLines())
        problems << LineProblem{0, missing + 1, missingKeyProblem(rules, missing, source.at(missing))};
    return problems;
}
