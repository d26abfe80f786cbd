/*
 * Checks the service layer's pure parts without a network. For each ServiceKind it covers how the
 * protocol maps job language codes, reads the language lists a server offers, builds translation
 * requests and reads their answers. It also covers how texts are split into batches and how long
 * to wait before a retry. protocolFor gives the protocol object for a kind. choosePair and
 * describeOffer work on what that protocol's offeredPairs returns, so those tests parse an answer
 * first and feed the result on.
 */
#include "core/service/RequestBatches.h"
#include "core/service/RetryDelay.h"
#include "core/service/ServiceProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

namespace {

// The trailing slash matters: every expected URL keeps base/ and adds the endpoint's path after
// it.
const QUrl kAddress(QStringLiteral("http://127.0.0.1:2737/base/"));
// The first markup holds a placeholder tag and a bare ampersand, so both the form encoding and the
// JSON encoding must carry them through unchanged.
const QStringList kMarkups{QStringLiteral("Open <x id=\"0\"/> & more"), QStringLiteral("Close")};

// Matches the name ignoring case, as HTTP header names are compared. It returns an empty array
// when the header is absent, so a missing header fails the comparison instead of crashing.
QByteArray headerOf(const HttpRequest& request, const QByteArray& name)
{
    for (const auto& [header, value] : request.headers) {
        if (header.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// A body that is not a JSON object gives an empty object, so the later lookups yield empty strings
// and the comparisons fail.
QJsonObject jsonBody(const HttpRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class TestServiceProtocols : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the codes tried on the service, in order. Apertium uses three letters with an
    // underscore region, then the bare language. LibreTranslate lowercases and joins a region with
    // a hyphen. DeepL uppercases, and as a target it widens English and Portuguese to their
    // regional variants first.
    void languageCodes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("jobCode");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("targets");
        const int apertium = int(ServiceKind::Apertium);
        const int libre = int(ServiceKind::LibreTranslate);
        const int deepl = int(ServiceKind::DeepL);
        QTest::newRow("apertium") << apertium << "EN" << QStringList{"eng"} << QStringList{"eng"};
        QTest::newRow("apertium with a region") << apertium << "pt-BR" << QStringList{"por_BR", "por"}
                                                << QStringList{"por_BR", "por"};
        QTest::newRow("apertium, three letters already") << apertium << "ast" << QStringList{"ast"}
                                                         << QStringList{"ast"};
        QTest::newRow("libretranslate") << libre << "ES" << QStringList{"es"} << QStringList{"es"};
        QTest::newRow("libretranslate with a region") << libre << "zh_Hant" << QStringList{"zh-hant", "zh"}
                                                      << QStringList{"zh-hant", "zh"};
        QTest::newRow("deepl") << deepl << "de" << QStringList{"DE"} << QStringList{"DE"};
        QTest::newRow("deepl english") << deepl << "en" << QStringList{"EN"} << QStringList{"EN-GB", "EN-US", "EN"};
        QTest::newRow("deepl portuguese") << deepl << "PT" << QStringList{"PT"}
                                          << QStringList{"PT-PT", "PT-BR", "PT"};
        QTest::newRow("deepl with a region") << deepl << "en-us" << QStringList{"EN"} << QStringList{"EN-US", "EN"};
    }

    // Whole lists are compared, so their order is part of the rule: earlier codes are tried first.
    void languageCodes()
    {
        QFETCH(int, kind);
        QFETCH(QString, jobCode);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, targets);
        const auto protocol = protocolFor(ServiceKind(kind));
        QCOMPARE(protocol->sourceCodes(jobCode), sources);
        QCOMPARE(protocol->targetCodes(jobCode), targets);
    }

    // Parses each service's language answer into source→target pairs, then picks a job's pair by
    // trying the protocol's code lists against them.
    void offeredLanguagesAndThePairChosen()
    {
        const auto apertium = protocolFor(ServiceKind::Apertium);
        const auto pairs = apertium->offeredPairs(
            {R"({"responseData": [{"sourceLanguage": "eng", "targetLanguage": "spa"},
                {"sourceLanguage": "spa", "targetLanguage": "eng_US"}], "responseStatus": 200})"});
        QVERIFY(pairs);
        QCOMPARE(*pairs, (QList<ServicePair>{{"eng", "spa"}, {"spa", "eng_US"}}));
        QCOMPARE(choosePair(*apertium, "en", "es", *pairs), (ServicePair{"eng", "spa"}));
        // en-US reaches eng_US because the regional code is tried before the bare one.
        QCOMPARE(choosePair(*apertium, "es", "en-US", *pairs), (ServicePair{"spa", "eng_US"}));
        // With no offered pair matching, choosePair gives an empty result, not a near match.
        QVERIFY(!choosePair(*apertium, "en", "de", *pairs));
        QCOMPARE(describeOffer(*pairs), QStringLiteral("eng→spa, spa→eng_US"));

        const auto libre = protocolFor(ServiceKind::LibreTranslate);
        const auto librePairs = libre->offeredPairs(
            {R"([{"code": "en", "name": "English", "targets": ["en", "es", "fr"]},
                 {"code": "es", "name": "Spanish", "targets": ["en"]}])"});
        QVERIFY(librePairs);
        // Each language's targets expand into pairs. A language listed as its own target (en in
        // en's list) yields no pair.
        QCOMPARE(*librePairs, (QList<ServicePair>{{"en", "es"}, {"en", "fr"}, {"es", "en"}}));
        // Servers before version 1.3 name no targets.
        QCOMPARE(*libre->offeredPairs({R"([{"code": "en"}, {"code": "es"}])"}),
                 (QList<ServicePair>{{"en", "es"}, {"es", "en"}}));

        const auto deepl = protocolFor(ServiceKind::DeepL);
        // DeepL needs two answers, the source list first and then the target list.
        const auto deeplPairs = deepl->offeredPairs({R"([{"language": "EN", "name": "English"},
                                                         {"language": "DE", "name": "German"}])",
                                                     R"([{"language": "DE"}, {"language": "EN-GB"},
                                                         {"language": "EN-US"}])"});
        QVERIFY(deeplPairs);
        // de→en tries EN-GB, EN-US and EN in turn and stops at the first one offered, EN-GB. EN_us
        // is normalised to EN-US and matches that instead.
        QCOMPARE(choosePair(*deepl, "de", "en", *deeplPairs), (ServicePair{"DE", "EN-GB"}));
        QCOMPARE(choosePair(*deepl, "de", "EN_us", *deeplPairs), (ServicePair{"DE", "EN-US"}));

        // Answers of the wrong shape give no pairs: HTML for Apertium, an object where
        // LibreTranslate sends an array, and DeepL's target list cut off mid-JSON.
        for (const auto& [kind, answers] :
             {std::pair{ServiceKind::Apertium, QList<QByteArray>{"<html>"}},
              std::pair{ServiceKind::LibreTranslate, QList<QByteArray>{"{}"}},
              std::pair{ServiceKind::DeepL, QList<QByteArray>{"[]", "cut"}}})
            QVERIFY(!protocolFor(kind)->offeredPairs(answers));
    }

    // Six sources by six targets make 36 pairs, too many to list one by one, so the description
    // names each side's languages instead.
    void aLongOfferNamesTheLanguages()
    {
        QList<ServicePair> pairs;
        for (const QString& source : {"a", "b", "c", "d", "e", "f"}) {
            for (const QString& target : {"a", "b", "c", "d", "e", "f"})
                pairs << ServicePair{source, target};
        }
        QCOMPARE(describeOffer(pairs), QStringLiteral("from a, b, c, d, e, f; to a, b, c, d, e, f"));
        QCOMPARE(describeOffer({}), QStringLiteral("nothing"));
    }

    // Apertium takes one form-encoded POST that holds all texts as a single HTML string, each in
    // its own paragraph. Its answer is split back on those paragraphs.
    void apertiumRequestsAndAnswers()
    {
        const auto protocol = protocolFor(ServiceKind::Apertium);
        QCOMPARE(protocol->languageRequests(kAddress, "key").first().url.toString(),
                 QStringLiteral("http://127.0.0.1:2737/base/listPairs"));
        const HttpRequest request = protocol->translationRequest(kAddress, {"eng", "spa"}, kMarkups, "secret");
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.url.toString(), QStringLiteral("http://127.0.0.1:2737/base/translate"));
        QCOMPARE(headerOf(request, "Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // Decoding the body as a query lets the encoded ampersand and quotes compare in plain
        // form.
        const QUrlQuery form(QString::fromLatin1(request.body));
        QCOMPARE(form.queryItemValue("langpair", QUrl::FullyDecoded), QStringLiteral("eng|spa"));
        QCOMPARE(form.queryItemValue("q", QUrl::FullyDecoded),
                 QStringLiteral("<p>Open <x id=\"0\"/> & more</p><p>Close</p>"));
        QCOMPARE(form.queryItemValue("format"), QStringLiteral("html"));
        QCOMPARE(form.queryItemValue("markUnknown"), QStringLiteral("no"));
        QVERIFY(!request.body.contains("secret"));
        // A three-character text measures 11, so the size is not a plain character count.
        QCOMPARE(protocol->textSize(QStringLiteral("Año")), qsizetype(11));

        QString error;
        // A newline between the returned paragraphs is tolerated, and the paragraph tags are
        // stripped from both texts.
        const QJsonObject answer{{"responseData", QJsonObject{{"translatedText", QStringLiteral(
                                     "<p>Abrir <x id=\"0\"/> y más</p>\n<p>Cerrar</p>")}}}};
        const auto translated = protocol->translations(QJsonDocument(answer).toJson(), 2, error);
        QVERIFY2(translated, qPrintable(error));
        QCOMPARE(*translated, (QStringList{"Abrir <x id=\"0\"/> y más", "Cerrar"}));
        // A second paragraph that is cut off counts as missing, so one text against two sent is an
        // error and the message gives both numbers.
        QVERIFY(!protocol->translations(R"({"responseData": {"translatedText": "<p>Abrir</p><p>Cerr"}})", 2, error));
        QCOMPARE(error, QStringLiteral("1 texts came back where 2 were sent."));
        QVERIFY(!protocol->translations(R"({"responseData": {"translatedText": "<p>A</p><p>B</p><p>C</p>"}})", 2,
                                        error));
        QVERIFY(!protocol->translations("not json", 2, error));
        // The error text is taken from explanation rather than from the shorter message.
        QCOMPARE(protocol->errorMessage(R"({"status": "error", "code": 400, "message": "Bad Request",
                                            "explanation": "That pair is not installed"})"),
                 QStringLiteral("That pair is not installed"));
    }

    // LibreTranslate takes a JSON POST with the texts as an array in q and the key in the api_key
    // field.
    void libreTranslateRequestsAndAnswers()
    {
        const auto protocol = protocolFor(ServiceKind::LibreTranslate);
        QCOMPARE(protocol->languageRequests(kAddress, "secret").first().url.toString(),
                 QStringLiteral("http://127.0.0.1:2737/base/languages"));
        QVERIFY(!protocol->languageRequests(kAddress, "secret").first().headers.contains(
            HttpHeader{"Authorization", "secret"}));
        const HttpRequest request = protocol->translationRequest(kAddress, {"en", "es"}, kMarkups, "secret");
        QCOMPARE(request.url.toString(), QStringLiteral("http://127.0.0.1:2737/base/translate"));
        QCOMPARE(headerOf(request, "Content-Type"), QByteArray("application/json"));
        const QJsonObject body = jsonBody(request);
        QCOMPARE(body.value("q").toArray().toVariantList(), QVariant(kMarkups).toList());
        QCOMPARE(body.value("source").toString(), QStringLiteral("en"));
        QCOMPARE(body.value("target").toString(), QStringLiteral("es"));
        QCOMPARE(body.value("format").toString(), QStringLiteral("html"));
        QCOMPARE(body.value("api_key").toString(), QStringLiteral("secret"));
        // With a null key, the api_key field is left out altogether instead of being sent empty.
        QVERIFY(!jsonBody(protocol->translationRequest(kAddress, {"en", "es"}, kMarkups, QString())).contains("api_key"));

        QString error;
        QCOMPARE(*protocol->translations(R"({"translatedText": ["Abrir", "Cerrar"]})", 2, error),
                 (QStringList{"Abrir", "Cerrar"}));
        QVERIFY(!protocol->translations(R"({"translatedText": ["Abrir"]})", 2, error));
        QCOMPARE(error, QStringLiteral("1 texts came back where 2 were sent."));
        // A single string in translatedText is refused even when one text was sent: the answer
        // must be an array.
        QVERIFY(!protocol->translations(R"({"translatedText": "Abrir"})", 1, error));
        QCOMPARE(protocol->errorMessage(R"({"error": "Invalid API key"})"), QStringLiteral("Invalid API key"));
    }

    // DeepL lists source and target languages in two GET requests and puts the key only in an
    // Authorization header, never in a body.
    void deeplRequestsAndAnswers()
    {
        const auto protocol = protocolFor(ServiceKind::DeepL);
        const QList<HttpRequest> languages = protocol->languageRequests(kAddress, "secret");
        QCOMPARE(languages.size(), 2);
        QCOMPARE(languages.at(0).url.toString(), QStringLiteral("http://127.0.0.1:2737/base/v2/languages?type=source"));
        QCOMPARE(languages.at(1).url.toString(), QStringLiteral("http://127.0.0.1:2737/base/v2/languages?type=target"));
        QCOMPARE(headerOf(languages.at(1), "Authorization"), QByteArray("DeepL-Auth-Key secret"));

        const HttpRequest request = protocol->translationRequest(kAddress, {"EN", "DE"}, kMarkups, "secret");
        QCOMPARE(request.url.toString(), QStringLiteral("http://127.0.0.1:2737/base/v2/translate"));
        QCOMPARE(headerOf(request, "Authorization"), QByteArray("DeepL-Auth-Key secret"));
        QVERIFY(!request.body.contains("secret"));
        const QJsonObject body = jsonBody(request);
        QCOMPARE(body.value("text").toArray().toVariantList(), QVariant(kMarkups).toList());
        QCOMPARE(body.value("source_lang").toString(), QStringLiteral("EN"));
        QCOMPARE(body.value("target_lang").toString(), QStringLiteral("DE"));
        // XML tag handling with x ignored keeps the service from translating the x tags that hold
        // placeholders.
        QCOMPARE(body.value("tag_handling").toString(), QStringLiteral("xml"));
        QCOMPARE(body.value("ignore_tags").toArray(), QJsonArray{"x"});

        QString error;
        QCOMPARE(*protocol->translations(R"({"translations": [{"detected_source_language": "EN", "text": "Öffnen"},
                                                              {"detected_source_language": "EN", "text": "Zu"}]})",
                                         2, error),
                 (QStringList{"Öffnen", "Zu"}));
        QVERIFY(!protocol->translations(R"({"translations": []})", 2, error));
        QCOMPARE(protocol->errorMessage(R"({"message": "Quota exceeded"})"), QStringLiteral("Quota exceeded"));
    }

    // Texts stay in order. A batch closes when adding the next text would pass either the size
    // limit or the count limit.
    void batches_data()
    {
        QTest::addColumn<QList<qsizetype>>("sizes");
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<int>("textLimit");
        QTest::addColumn<QList<QList<int>>>("batches");
        QTest::newRow("none") << QList<qsizetype>{} << 10 << 5 << QList<QList<int>>{};
        // 4+4 is 8, and a third 4 would make 12, over 10, so it starts a new batch, which the 1
        // joins for a total of 5.
        QTest::newRow("by size") << QList<qsizetype>{4, 4, 4, 1} << 10 << 50 << QList<QList<int>>{{0, 1}, {2, 3}};
        // Reaching the limit exactly is allowed: 5+5 makes 10 and fits, while a third 5 would make
        // 15.
        QTest::newRow("exactly the limit") << QList<qsizetype>{5, 5, 5} << 10 << 50 << QList<QList<int>>{{0, 1}, {2}};
        QTest::newRow("by count") << QList<qsizetype>{1, 1, 1, 1, 1} << 100 << 2
                                  << QList<QList<int>>{{0, 1}, {2, 3}, {4}};
        // At 30, the text is over the limit on its own, yet it still gets a batch to itself and
        // its neighbours do not join it.
        QTest::newRow("a text over the limit goes alone") << QList<qsizetype>{3, 30, 3} << 10 << 50
                                                          << QList<QList<int>>{{0}, {1}, {2}};
    }

    void batches()
    {
        QFETCH(QList<qsizetype>, sizes);
        QFETCH(int, sizeLimit);
        QFETCH(int, textLimit);
        QFETCH(QList<QList<int>>, batches);
        QCOMPARE(requestBatches(sizes, sizeLimit, textLimit), batches);
    }

    // Without Retry-After, the wait doubles from one second, 2 to the power of attempt minus 1,
    // giving 1, 8 and 16 for attempts 1, 4 and 5. A number of seconds, with spaces trimmed, wins
    // but is capped at 60. A date gives the time left until it. Anything else falls back to
    // doubling, which gives 2 for attempt 2.
    void retryDelays_data()
    {
        QTest::addColumn<int>("attempt");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<int>("seconds");
        QTest::newRow("first, nothing asked") << 1 << QByteArray() << 1;
        QTest::newRow("doubling") << 4 << QByteArray() << 8;
        QTest::newRow("fifth") << 5 << QByteArray() << 16;
        QTest::newRow("seconds asked") << 1 << QByteArray(" 7 ") << 7;
        QTest::newRow("no wait asked") << 3 << QByteArray("0") << 0;
        QTest::newRow("at most a minute") << 1 << QByteArray("3600") << 60;
        QTest::newRow("a date") << 1 << QByteArray("Wed, 21 Oct 2015 07:28:30 GMT") << 30;
        // This date is already past at the fixed now, so the wait is zero, not negative.
        QTest::newRow("a date gone by") << 1 << QByteArray("Wed, 21 Oct 2015 07:27:00 GMT") << 0;
        QTest::newRow("unreadable") << 2 << QByteArray("soon") << 2;
    }

    void retryDelays()
    {
        QFETCH(int, attempt);
        QFETCH(QByteArray, retryAfter);
        QFETCH(int, seconds);
        // A fixed now makes the date rows exact: 07:28:30 in the header lies 30 seconds ahead of
        // it.
        const QDateTime now(QDate(2015, 10, 21), QTime(7, 28), Qt::UTC);
        QCOMPARE(retryDelaySeconds(attempt, retryAfter, now), seconds);
    }
};

QTEST_APPLESS_MAIN(TestServiceProtocols)
#include "tst_serviceprotocols.moc"
