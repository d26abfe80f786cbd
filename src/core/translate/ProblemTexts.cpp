/*
 * Turns the check's findings into words of one interface language. The constructor looks up every
 * kind name and every detail template once, through messageText, into two lists whose indexes are
 * the enums' values. kindName and detail then only index those lists, and detail fills the
 * template's "%1" and "%2" from the problem's arguments.
 */
#include "core/translate/ProblemTexts.h"

#include "core/lang/MessageText.h"

#include <iterator>

namespace {

// Message keys in the order of PlaceholderKind.
const char* const kKindKeys[] = {
    "MsgCheckKindPrintf",       "MsgCheckKindQt",     "MsgCheckKindBrace",  "MsgCheckKindEscape",
    "MsgCheckKindAccelerator",  "MsgCheckKindTag",    "MsgCheckKindMarker", "MsgCheckKindBlanks",
    "MsgCheckKindUntranslated", "MsgCheckKindEmpty",  "MsgCheckKindKey",    "MsgCheckKindService"};

// Message keys in the order of ProblemDetail.
const char* const kDetailKeys[] = {"MsgCheckMissing",        "MsgCheckExtra",          "MsgCheckMissingExtra",
                                   "MsgCheckLeadingBlanks",  "MsgCheckTrailingBlanks", "MsgCheckAccelerators",
                                   "MsgCheckSameAsSource",   "MsgCheckEmpty",          "MsgCheckKeyMissing",
                                   "MsgCheckKeyExtra",       "MsgServiceTokensLost",   "MsgServiceTokensDoubled",
                                   "MsgServiceMarkupAdded",  "MsgServiceOrderChanged", "MsgServiceLineBreak",
                                   "MsgServiceAcceleratorLost", "MsgServiceAcceleratorMoved"};

// Gives one text per key, in the keys' order, so that an index into the list matches the enum
// value that the key table follows.
QStringList messageTexts(const QString& languageFile, const char* const* keys, int count)
{
    QStringList texts;
    for (int index = 0; index < count; ++index)
        texts << messageText(QLatin1String(keys[index]), languageFile);
    return texts;
}

} // namespace

ProblemTexts::ProblemTexts(const QString& languageFile)
    : m_kindNames(messageTexts(languageFile, kKindKeys, int(std::size(kKindKeys))))
    , m_detailTemplates(messageTexts(languageFile, kDetailKeys, int(std::size(kDetailKeys))))
{
}

QString ProblemTexts::kindName(PlaceholderKind kind) const
{
    // QStringList::value gives an empty string for an index past the list instead of failing.
    return m_kindNames.value(int(kind));
}

QString ProblemTexts::detail(const PlaceholderProblem& problem) const
{
    // The arguments go in at once: filled in one after another, a missing
    // "%2" put in for "%1" would itself be taken for the second argument's place.
    const QString text = m_detailTemplates.value(int(problem.detail));
    const QStringList& arguments = problem.arguments;
    // With more than two arguments only the first two are filled in; with none, the template is
    // returned as it stands.
    switch (arguments.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(arguments.at(0));
    default:
        return text.arg(arguments.at(0), arguments.at(1));
    }
}
