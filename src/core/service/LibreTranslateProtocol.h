#pragma once

#include "core/service/ServiceProtocol.h"

// LibreTranslate's API: GET /languages, and POST /translate with the JSON
// {q: [...], source, target, format: "html", api_key}; the key only where
// one is given.
class LibreTranslateProtocol : public ServiceProtocol
{
public:
    QList<HttpRequest> languageRequests(const QUrl& address, const QString& key) const override;
    std::optional<QList<ServicePair>> offeredPairs(const QList<QByteArray>& answers) const override;
    QStringList sourceCodes(const QString& jobCode) const override;
    QStringList targetCodes(const QString& jobCode) const override { return sourceCodes(jobCode); }
    HttpRequest translationRequest(const QUrl& address, const ServicePair& pair, const QStringList& markups,
                                   const QString& key) const override;
    std::optional<QStringList> translations(const QByteArray& answer, qsizetype count, QString& error) const override;
    QString errorMessage(const QByteArray& answer) const override;
};
