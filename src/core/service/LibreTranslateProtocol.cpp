/*
 * Speaks LibreTranslate's JSON API for a service run. A single GET lists the languages, and that
 * JSON array becomes the offered pairs. Each batch of markups goes as one POST, and the
 * translatedText array in its answer must hold exactly as many strings as were sent. Job codes map
 * to service codes by lower-casing the region, with the bare language as a fallback.
 */
#include "core/service/LibreTranslateProtocol.h"

#include "core/service/LanguageCodes.h"

#include <QJsonArray>
#include <QJsonDocument>

QList<HttpRequest> LibreTranslateProtocol::languageRequests(const QUrl& address, const QString&) const
{
    // Exactly one request, so offeredPairs only ever reads the first answer.
    return {HttpRequest{serviceEndpoint(address, QStringLiteral("/languages")), "GET", {{"Accept", "application/json"}}}};
}

std::optional<QList<ServicePair>> LibreTranslateProtocol::offeredPairs(const QList<QByteArray>& answers) const
{
    // With no answer, value(0) yields empty bytes, which do not parse as an array and so give no
    // pairs.
    const QJsonDocument document = QJsonDocument::fromJson(answers.value(0));
    if (!document.isArray())
        return std::nullopt;
    // All codes are gathered first so they can serve as targets for languages that list none.
    QStringList codes;
    for (const QJsonValue& language : document.array())
        codes << language[QStringLiteral("code")].toString();
    QList<ServicePair> pairs;
    for (const QJsonValue& language : document.array()) {
        const QString source = language[QStringLiteral("code")].toString();
        // Servers before version 1.3 name no targets: every language to every other.
        const QJsonValue targets = language[QStringLiteral("targets")];
        const QStringList targetCodes = targets.isArray() ? targets.toVariant().toStringList() : codes;
        for (const QString& target : targetCodes) {
            // A language is never paired with itself.
            if (target != source)
                pairs << ServicePair{source, target};
        }
    }
    return pairs;
}

QStringList LibreTranslateProtocol::sourceCodes(const QString& jobCode) const
{
    const JobLanguage language = jobLanguage(jobCode);
    if (language.region.isEmpty())
        return {language.language};
    // Example: "pt-BR" gives "pt-br" first, then "pt" as a fallback.
    return {language.language + u'-' + language.region.toLower(), language.language};
}

HttpRequest LibreTranslateProtocol::translationRequest(const QUrl& address, const ServicePair& pair,
                                                       const QStringList& markups, const QString& key) const
{
    QJsonObject body{{QStringLiteral("q"), QJsonArray::fromStringList(markups)},
                     {QStringLiteral("source"), pair.source},
                     {QStringLiteral("target"), pair.target},
                     {QStringLiteral("format"), QStringLiteral("html")}};
    // An empty key leaves api_key out of the body entirely.
    if (!key.isEmpty())
        body.insert(QStringLiteral("api_key"), key);
    return jsonPost(serviceEndpoint(address, QStringLiteral("/translate")), body);
}

std::optional<QStringList> LibreTranslateProtocol::translations(const QByteArray& answer, qsizetype count,
                                                                QString& error) const
{
    const QJsonValue texts = QJsonDocument::fromJson(answer).object().value(QStringLiteral("translatedText"));
    if (!texts.isArray()) {
        error = QStringLiteral("The answer holds no translated texts.");
        return std::nullopt;
    }
    // A count mismatch rejects the whole answer, since translations are matched to texts by
    // position.
    if (texts.toArray().size() != count) {
        error = countMismatch(texts.toArray().size(), count);
        return std::nullopt;
    }
    return texts.toVariant().toStringList();
}

QString LibreTranslateProtocol::errorMessage(const QByteArray& answer) const
{
    return jsonText(answer, QStringLiteral("error"));
}
