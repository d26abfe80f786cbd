#pragma once

#include "core/service/ServiceResults.h"
#include "core/translate/PlaceholderCheck.h"
#include "core/translate/ProtectedTokens.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A text made ready for a translation service that translates markup
// (Apertium's and LibreTranslate's format=html, DeepL's tag_handling=xml):
// every placeholder the check knows is an inert element <x id="n"/>, the
// rest is escaped; blanks at both ends and a lone accelerator are taken off
// and put back afterwards.
struct ProtectedText
{
    QString markup;              // what the service gets
    QStringList tokens;          // the source text of element n
    QList<PlaceholderKind> kinds; // and its kind
    QList<int> orderedTokens;    // the elements whose order must stay: printf pieces without a position
    QString leadingBlanks;
    QString trailingBlanks;
    qsizetype accelerator = -1;  // where the source had its accelerator "&", or -1
    QString source;              // the text as it was
    bool hasLetters = false;     // whether anything is left to translate
};

// What a service must keep of a text, in text order and without overlaps:
// the check's protected tokens, character entities such as "&nbsp;" (as
// escapes) and the accelerators (as single "&" tokens of their own).
QList<ProtectedToken> serviceTokens(const QString& text);

ProtectedText protectText(const QString& text);

// The translation to put in the place of the source text, or the problem
// that keeps the source text (and one that does not, an accelerator moved).
struct RestoredText
{
    std::optional<QString> text;
    std::optional<ServiceTextProblem> problem; // its `text` index left 0 for the caller
};

// Puts the tokens, the blanks and the accelerator of `sent` back into the
// service's translation of its markup. Every element must come back once;
// printf pieces without a position in their order, and tags that nested in
// the source still nested. An element that is lost, doubled or unknown,
// other markup, or a line break keep the source text: nothing is guessed.
RestoredText restoreText(const ProtectedText& sent, const QString& translatedMarkup);

// The text of markup: "&lt;", "&gt;", "&amp;", "&quot;", "&apos;", "&nbsp;"
// and numeric references become their characters; other text stays.
QString unescapeMarkup(QStringView markup);
