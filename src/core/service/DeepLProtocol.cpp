/*
 * Speaks DeepL's version 2 API. Two language requests, source first and target second, give
 * answers that offeredPairs crosses into every pair of different languages. Job codes become
 * upper-case codes, with regional target variants tried first. translationRequest posts all texts
 * in one JSON array, and translations reads them back by position. The key goes only in the
 * Authorization header, and an empty key adds none.
 */
#include "core/service/DeepLProtocol.h"

#include "core/service/LanguageCodes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace {

// The key goes in this header and nowhere else.
QList<HttpHeader> keyHeader(const QString& key)
{
    // An empty key sends no Authorization header at all.
    if (key.isEmpty())
        return {};
    return {{"Authorization", "DeepL-Auth-Key " + key.toUtf8()}};
}

std::optional<QStringList> languageCodes(const QByteArray& answer)
{
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    // Anything but a JSON array, unparsable text included, gives no list; an element without a
    // language still adds an empty code.
    if (!document.isArray())
        return std::nullopt;
    QStringList codes;
    for (const QJsonValue& language : document.array())
        codes << language[QStringLiteral("language")].toString();
    return codes;
}

} // namespace

QList<HttpRequest> DeepLProtocol::languageRequests(const QUrl& address, const QString& key) const
{
    QList<HttpRequest> requests;
    // The order matters: offeredPairs reads answer 0 as the sources and answer 1 as the targets.
    for (const QString type : {QStringLiteral("source"), QStringLiteral("target")}) {
        QUrl url = serviceEndpoint(address, QStringLiteral("/v2/languages"));
        url.setQuery(QUrlQuery{{QStringLiteral("type"), type}});
        // Accept comes first, then the key header.
        requests << HttpRequest{url, "GET", QList<HttpHeader>{{"Accept", "application/json"}} + keyHeader(key)};
    }
    return requests;
}

std::optional<QList<ServicePair>> DeepLProtocol::offeredPairs(const QList<QByteArray>& answers) const
{
    // A missing answer reads as an empty array that does not parse, so fewer than two answers give
    // no pairs.
    const auto sources = languageCodes(answers.value(0));
    const auto targets = languageCodes(answers.value(1));
    if (!sources || !targets)
        return std::nullopt;
    QList<ServicePair> pairs;
    for (const QString& source : *sources) {
        for (const QString& target : *targets) {
            // A target that begins with the source, letter case aside, is the same language and is
            // dropped: "EN" pairs with "DE" but not with "EN-GB" or "EN-US".
            if (!target.startsWith(source, Qt::CaseInsensitive))
                pairs << ServicePair{source, target};
        }
    }
    return pairs;
}

QStringList DeepLProtocol::sourceCodes(const QString& jobCode) const
{
    // Only the language part is used, upper-cased; a region never reaches the source code.
    return {jobLanguage(jobCode).language.toUpper()};
}

QStringList DeepLProtocol::targetCodes(const QString& jobCode) const
{
    const JobLanguage language = jobLanguage(jobCode);
    const QString code = language.language.toUpper();
    // The region is appended as jobLanguage gives it, and the bare code follows as a fallback.
    if (!language.region.isEmpty())
        return {code + u'-' + language.region, code};
    // Without a region, EN and PT are tried as their variants first, EN-GB before EN-US and PT-PT
    // before PT-BR, and then as the bare code.
    if (code == u"EN")
        return {QStringLiteral("EN-GB"), QStringLiteral("EN-US"), code};
    if (code == u"PT")
        return {QStringLiteral("PT-PT"), QStringLiteral("PT-BR"), code};
    return {code};
}

HttpRequest DeepLProtocol::translationRequest(const QUrl& address, const ServicePair& pair,
                                              const QStringList& markups, const QString& key) const
{
    // The markups go as one text array in their order, which is the order translations expects in
    // the answer.
    HttpRequest request = jsonPost(serviceEndpoint(address, QStringLiteral("/v2/translate")),
                                   QJsonObject{{QStringLiteral("text"), QJsonArray::fromStringList(markups)},
                                               {QStringLiteral("source_lang"), pair.source},
                                               {QStringLiteral("target_lang"), pair.target},
                                               {QStringLiteral("tag_handling"), QStringLiteral("xml")},
                                               {QStringLiteral("ignore_tags"), QJsonArray{QStringLiteral("x")}},
                                               {QStringLiteral("preserve_formatting"), true}});
    // The key header is appended after the headers jsonPost sets.
    request.headers << keyHeader(key);
    return request;
}

std::optional<QStringList> DeepLProtocol::translations(const QByteArray& answer, qsizetype count,
                                                       QString& error) const
{
    // A missing or non-array translations field fails the answer; an element without a text gives
    // an empty string that still counts.
    const QJsonValue list = QJsonDocument::fromJson(answer).object().value(QStringLiteral("translations"));
    if (!list.isArray()) {
        error = QStringLiteral("The answer holds no translations.");
        return std::nullopt;
    }
    QStringList texts;
    for (const QJsonValue& translation : list.toArray())
        texts << translation[QStringLiteral("text")].toString();
    // A count other than the number of texts sent fails the whole answer instead of pairing texts
    // by guess.
    if (texts.size() != count) {
        error = countMismatch(texts.size(), count);
        return std::nullopt;
    }
    return texts;
}

QString DeepLProtocol::errorMessage(const QByteArray& answer) const
{
    // DeepL explains an error in its message field.
    return jsonText(answer, QStringLiteral("message"));
}
