#pragma once

#include "core/service/ServiceProtocol.h"

// DeepL's API, version 2: GET /v2/languages for the source and for the
// target languages, and POST /v2/translate with the JSON {text: [...],
// source_lang, target_lang, tag_handling: "xml", ignore_tags: ["x"],
// preserve_formatting: true} (so that a text keeps the case of its first
// letter and its punctuation); the key goes in the header
// "Authorization: DeepL-Auth-Key KEY" only.
class DeepLProtocol : public ServiceProtocol
{
public:
    QList<HttpRequest> languageRequests(const QUrl& address, const QString& key) const override;
    std::optional<QList<ServicePair>> offeredPairs(const QList<QByteArray>& answers) const override;
    QStringList sourceCodes(const QString& jobCode) const override;
    // A target without a region takes the one of the language's home, as
    // DeepL wants a variant of English and Portuguese.
    QStringList targetCodes(const QString& jobCode) const override;
    HttpRequest translationRequest(const QUrl& address, const ServicePair& pair, const QStringList& markups,
                                   const QString& key) const override;
    std::optional<QStringList> translations(const QByteArray& answer, qsizetype count, QString& error) const override;
    QString errorMessage(const QByteArray& answer) const override;
};
