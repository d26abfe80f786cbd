#pragma once

#include "core/net/HttpTransfer.h"
#include "core/translate/ServiceEntry.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

// A pair of languages in a service's own codes.
struct ServicePair
{
    QString source;
    QString target;

    bool operator==(const ServicePair& other) const { return source == other.source && target == other.target; }
};

// How one kind of service is asked: what its requests look like and how its
// answers read. The texts go as markup (see TokenProtection).
class ServiceProtocol
{
public:
    virtual ~ServiceProtocol() = default;

    // The requests that ask which languages the service translates, in order.
    virtual QList<HttpRequest> languageRequests(const QUrl& address, const QString& key) const = 0;
    // The pairs offered, from the answers to those requests; none when an answer cannot be read.
    virtual std::optional<QList<ServicePair>> offeredPairs(const QList<QByteArray>& answers) const = 0;
    // The service's codes for a job's language code, best first.
    virtual QStringList sourceCodes(const QString& jobCode) const = 0;
    virtual QStringList targetCodes(const QString& jobCode) const = 0;

    // The part of a request's limit one text takes: its UTF-8 bytes, unless
    // the service wraps each text in more.
    virtual qsizetype textSize(const QString& markup) const { return markup.toUtf8().size(); }
    virtual HttpRequest translationRequest(const QUrl& address, const ServicePair& pair, const QStringList& markups,
                                           const QString& key) const = 0;
    // The translated markups, `count` of them in the order sent; none, with
    // `error` saying why, when the answer cannot be read.
    virtual std::optional<QStringList> translations(const QByteArray& answer, qsizetype count,
                                                    QString& error) const = 0;
    // The service's own words in the answer to a failed request; empty without any.
    virtual QString errorMessage(const QByteArray& answer) const = 0;
};

std::unique_ptr<ServiceProtocol> protocolFor(ServiceKind kind);

// The pair of `offered` for the job's codes: the first that the service
// offers of the codes `protocol` gives for them.
std::optional<ServicePair> choosePair(const ServiceProtocol& protocol, const QString& from, const QString& to,
                                      const QList<ServicePair>& offered);

// What a service offers, for a message: its pairs ("eng→spa, spa→eng"), or
// for a long list its source and target languages.
QString describeOffer(const QList<ServicePair>& offered);

// `address` with `path` appended to its path ("http://host/x" and "/translate").
QUrl serviceEndpoint(const QUrl& address, const QString& path);

// Says that an answer holds `got` translations for `sent` texts.
QString countMismatch(qsizetype got, qsizetype sent);

// The text of the field `name` of a JSON object; empty for anything else.
QString jsonText(const QByteArray& answer, const QString& name);

// A POST of `body` as JSON.
HttpRequest jsonPost(const QUrl& url, const QJsonObject& body);
