#pragma once

#include "core/service/ServiceProtocol.h"

// Apertium's API server (APY): GET /listPairs, and POST /translate with
// langpair, q, format=html and markUnknown=no. It takes one text a request,
// so the texts go as paragraphs of one markup, which it translates each as
// a sentence of its own.
class ApertiumProtocol : public ServiceProtocol
{
public:
    QList<HttpRequest> languageRequests(const QUrl& address, const QString& key) const override;
    std::optional<QList<ServicePair>> offeredPairs(const QList<QByteArray>& answers) const override;
    QStringList sourceCodes(const QString& jobCode) const override;
    QStringList targetCodes(const QString& jobCode) const override { return sourceCodes(jobCode); }
    qsizetype textSize(const QString& markup) const override;
    HttpRequest translationRequest(const QUrl& address, const ServicePair& pair, const QStringList& markups,
                                   const QString& key) const override;
    std::optional<QStringList> translations(const QByteArray& answer, qsizetype count, QString& error) const override;
    QString errorMessage(const QByteArray& answer) const override;
};
