#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// What a translation service did to one text that the user should look at.
enum class ServiceProblemKind {
    TokensLost,       // placeholders that did not come back (arguments: them); the source text is kept
    TokensDoubled,    // placeholders that came back more than once (arguments: them); kept
    MarkupAdded,      // markup of the service's own (arguments: it); kept
    OrderChanged,     // printf placeholders without a position, now in another order (arguments: them); kept
    LineBreak,        // a translation that runs over more than one line; kept
    AcceleratorLost,  // no letter left to carry the accelerator (arguments: the word that had it); kept
    AcceleratorMoved  // the accelerator is before another letter now (arguments: the word before, the word now)
};

// Whether the text of a line with this problem stayed as in the source.
inline bool keepsSource(ServiceProblemKind kind)
{
    return kind != ServiceProblemKind::AcceleratorMoved;
}

struct ServiceTextProblem
{
    int text = 0; // index of the text in the list handed to the service
    ServiceProblemKind kind = ServiceProblemKind::TokensLost;
    QStringList arguments;
};

// A run that came to its end: one translation for each text, in order.
struct ServiceOutcome
{
    QStringList translations; // the source text where a problem kept it, or where nothing was sent
    QList<ServiceTextProblem> problems;
    int sent = 0;       // texts sent; those without a letter stay as they are
    int translated = 0; // texts that came back with everything in place
    int kept = 0;       // texts sent whose translation was not taken (see keepsSource)
};

enum class ServiceFailureKind {
    Unsupported, // the service does not translate the pair (detail: what it offers)
    KeyRefused,  // 401 or 403 (detail: the service's own words)
    QuotaUsedUp, // 456, DeepL's answer once the key's characters are used up (detail: the service's words)
    Refused,     // any other error status (detail: the service's words)
    NoAnswer,    // a request went unanswered too long (detail: the seconds)
    Transfer,    // no connection, or it broke off (detail: the transfer's words)
    BadAnswer,   // an answer that cannot be read (detail: what is wrong with it)
    Cancelled
};

// A run that ended without translations: nothing of it is to be used.
struct ServiceFailure
{
    ServiceFailureKind kind = ServiceFailureKind::Transfer;
    QString detail; // never holds the key
    int done = 0;   // texts finished when the run ended
    int total = 0;
};

Q_DECLARE_METATYPE(ServiceOutcome)
Q_DECLARE_METATYPE(ServiceFailure)
