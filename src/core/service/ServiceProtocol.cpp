/*
 * Sits between a run and the concrete protocols. A factory picks the protocol for a service kind,
 * and pair matching walks the protocol's preferred codes against what the service offers. Small
 * helpers build endpoint URLs, JSON POSTs and message texts that the protocols reuse.
 */
#include "core/service/ServiceProtocol.h"

#include "core/service/ApertiumProtocol.h"
#include "core/service/DeepLProtocol.h"
#include "core/service/LibreTranslateProtocol.h"

#include <QJsonDocument>

namespace {

// Above this many pairs, describeOffer names source and target languages instead of every pair.
constexpr qsizetype kPairsListed = 30;

// Keeps the first occurrence of each code, in input order.
QStringList uniqueInOrder(const QStringList& codes)
{
    QStringList unique;
    for (const QString& code : codes) {
        if (!unique.contains(code))
            unique << code;
    }
    return unique;
}

} // namespace

std::unique_ptr<ServiceProtocol> protocolFor(ServiceKind kind)
{
    switch (kind) {
    case ServiceKind::Apertium: return std::make_unique<ApertiumProtocol>();
    case ServiceKind::LibreTranslate: return std::make_unique<LibreTranslateProtocol>();
    case ServiceKind::DeepL: return std::make_unique<DeepLProtocol>();
    }
    // Reached only for a value outside the listed cases; such values get the Apertium protocol.
    return std::make_unique<ApertiumProtocol>();
}

std::optional<ServicePair> choosePair(const ServiceProtocol& protocol, const QString& from, const QString& to,
                                      const QList<ServicePair>& offered)
{
    // Source preference is the outer loop, so a better source code wins over a better target code.
    // Matching ignores case, and the returned pair keeps the service's own spelling.
    for (const QString& source : protocol.sourceCodes(from)) {
        for (const QString& target : protocol.targetCodes(to)) {
            for (const ServicePair& pair : offered) {
                if (pair.source.compare(source, Qt::CaseInsensitive) == 0
                    && pair.target.compare(target, Qt::CaseInsensitive) == 0)
                    return pair;
            }
        }
    }
    return std::nullopt;
}

QString describeOffer(const QList<ServicePair>& offered)
{
    if (offered.isEmpty())
        return QStringLiteral("nothing");
    QStringList sources;
    QStringList targets;
    QStringList pairs;
    for (const ServicePair& pair : offered) {
        sources << pair.source;
        targets << pair.target;
        pairs << pair.source + QStringLiteral("→") + pair.target;
    }
    if (pairs.size() <= kPairsListed)
        return pairs.join(QStringLiteral(", "));
    return QStringLiteral("from %1; to %2")
        .arg(uniqueInOrder(sources).join(QStringLiteral(", ")), uniqueInOrder(targets).join(QStringLiteral(", ")));
}

QUrl serviceEndpoint(const QUrl& address, const QString& path)
{
    QUrl endpoint = address;
    QString base = address.path();
    while (base.endsWith(u'/'))
        base.chop(1);
    endpoint.setPath(base + path);
    return endpoint;
}

QString countMismatch(qsizetype got, qsizetype sent)
{
    // Worded for the user as a failure detail; the protocols call it when an answer's count
    // differs from the texts sent.
    return QStringLiteral("%1 texts came back where %2 were sent.").arg(got).arg(sent);
}

QString jsonText(const QByteArray& answer, const QString& name)
{
    return QJsonDocument::fromJson(answer).object().value(name).toString();
}

HttpRequest jsonPost(const QUrl& url, const QJsonObject& body)
{
    return HttpRequest{url,
                       "POST",
                       {{"Content-Type", "application/json"}, {"Accept", "application/json"}},
                       QJsonDocument(body).toJson(QJsonDocument::Compact)};
}
