/*
 * Runs ServiceTranslation end to end against a local HTTP server answering the LibreTranslate and
 * DeepL routes, then checks the outcome, the signals and the raw requests the server saw. startRun
 * builds the translation, sets its timing and attaches a spy to each signal before calling start.
 * endOf then waits for exactly one of finished or failed. The server's translation prefixes each
 * markup with a mark, so any outcome text without the mark was never sent or was kept. Each test
 * shrinks the timing so that retries and timeouts pass in milliseconds.
 */
#include "common/LoopbackHttpServer.h"
#include "core/service/ServiceTranslation.h"
#include "gui/update/NetworkTransfer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Route = LoopbackHttpServer::Route;
using Behaviour = LoopbackHttpServer::Behaviour;

// Tests count this key in each request to show it is sent exactly once, and check that no failure
// detail contains it.
const QString kKey = QStringLiteral("s3cr3t-Key:fx");

// Of these six texts only 42 % has no letter. It is never sent, so five texts go to the service.
const QStringList kTexts{QStringLiteral("Open %s now"), QStringLiteral("&File"), QStringLiteral("%1 of %2 <b>files</b>"),
                         QStringLiteral("42 %"), QStringLiteral("Item #1# is {state}"), QStringLiteral("Close")};

// The stand-in's translation of one text: marked, with everything else in place.
QString translatedMarkup(const QString& markup)
{
    return QStringLiteral("[es] ") + markup;
}

// Keeps the order of the request's q array, so each answer lines up with its text.
QJsonArray translatedArray(const QJsonArray& markups)
{
    QJsonArray translated;
    for (const QJsonValue& markup : markups)
        translated << translatedMarkup(markup.toString());
    return translated;
}

// QJsonDocument takes an array or an object; any other value goes through toObject and becomes an
// empty object.
QByteArray json(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
}

// LibreTranslate as its documentation gives it.
void serveLibreTranslate(LoopbackHttpServer& server)
{
    // en offers no en target here and es offers only en, so a job from es to de finds no pair.
    server.setRoute(QStringLiteral("/languages"),
                    Route{200, R"([{"code": "en", "name": "English", "targets": ["es", "fr"]},
                                   {"code": "es", "name": "Spanish", "targets": ["en"]}])", Behaviour::Answer, {}});
    // Echoes whatever q holds, so the outcome shows exactly what the translation sent.
    server.setResponder(QStringLiteral("/translate"), [](const QByteArray&, const QByteArray& body) {
        const QJsonArray q = QJsonDocument::fromJson(body).object().value(QStringLiteral("q")).toArray();
        return Route{200, json(QJsonObject{{QStringLiteral("translatedText"), translatedArray(q)}}),
                     Behaviour::Answer, {}};
    });
}

// DeepL's API, version 2, as its documentation gives it.
void serveDeepL(LoopbackHttpServer& server)
{
    // The route keys include the query string, matching the two separate GET requests for DeepL's
    // languages.
    server.setRoute(QStringLiteral("/v2/languages?type=source"),
                    Route{200, R"([{"language": "EN", "name": "English"}, {"language": "DE", "name": "German"}])",
                          Behaviour::Answer, {}});
    server.setRoute(QStringLiteral("/v2/languages?type=target"),
                    Route{200, R"([{"language": "DE", "name": "German"}, {"language": "EN-GB", "name": "English"}])",
                          Behaviour::Answer, {}});
    // Every text is answered as coming from EN and gets the same mark whatever target was asked
    // for.
    server.setResponder(QStringLiteral("/v2/translate"), [](const QByteArray&, const QByteArray& body) {
        QJsonArray translations;
        for (const QJsonValue& text : QJsonDocument::fromJson(body).object().value(QStringLiteral("text")).toArray())
            translations << QJsonObject{{QStringLiteral("detected_source_language"), QStringLiteral("EN")},
                                        {QStringLiteral("text"), translatedMarkup(text.toString())}};
        return Route{200, json(QJsonObject{{QStringLiteral("translations"), translations}}), Behaviour::Answer, {}};
    });
}

// Each recorded request is raw HTTP text. Its second space-separated field is the path, which is
// matched by prefix so that paths with a query still count.
QList<QByteArray> requestsTo(const LoopbackHttpServer& server, const QByteArray& path)
{
    QList<QByteArray> found;
    for (const QByteArray& request : server.requests) {
        if (request.split(' ').value(1).startsWith(path))
            found << request;
    }
    return found;
}

QByteArray bodyOf(const QByteArray& request)
{
    return request.mid(request.indexOf("\r\n\r\n") + 4);
}

// The spies record every emission. outcome and failure read the first argument of the first
// emission, so they may be called only after the matching spy has one.
struct Run
{
    std::unique_ptr<ServiceTranslation> translation;
    std::unique_ptr<QSignalSpy> finished;
    std::unique_ptr<QSignalSpy> failed;
    std::unique_ptr<QSignalSpy> progress;
    std::unique_ptr<QSignalSpy> retrying;

    bool ended() const { return finished->count() + failed->count() > 0; }
    ServiceOutcome outcome() const { return finished->first().first().value<ServiceOutcome>(); }
    ServiceFailure failure() const { return failed->first().first().value<ServiceFailure>(); }
};

ServiceJob job(const QStringList& texts, const QString& to = QStringLiteral("es"), const QString& from = QStringLiteral("en"))
{
    return ServiceJob{from, to, texts, kKey};
}

// Each run gets its own NetworkTransfer from the factory. The spies exist before start, so nothing
// emitted during start is missed.
Run startRun(const ServiceEntry& service, const ServiceJob& job, const ServiceTiming& timing = {})
{
    Run run;
    run.translation = std::make_unique<ServiceTranslation>([](QObject* parent) { return new NetworkTransfer(parent); });
    run.translation->setTiming(timing);
    run.finished = std::make_unique<QSignalSpy>(run.translation.get(), &ServiceTranslation::finished);
    run.failed = std::make_unique<QSignalSpy>(run.translation.get(), &ServiceTranslation::failed);
    run.progress = std::make_unique<QSignalSpy>(run.translation.get(), &ServiceTranslation::progress);
    run.retrying = std::make_unique<QSignalSpy>(run.translation.get(), &ServiceTranslation::retrying);
    run.translation->start(service, job);
    return run;
}

// Waits for the end of the run, which must come once.
bool endOf(Run& run)
{
    // Waits up to 20 seconds. If both finished and failed, or either one twice, have been recorded
    // by the time the run is seen to end, the check fails.
    return QTest::qWaitFor([&run] { return run.ended(); }, 20000)
           && run.finished->count() + run.failed->count() == 1;
}

// A text limit of 2 splits the five sendable texts into requests of 2, 2 and 1.
ServiceEntry libreTranslateAt(const LoopbackHttpServer& server)
{
    ServiceEntry service = defaultServiceEntry(ServiceKind::LibreTranslate, server.url(QString()));
    service.textLimit = 2;
    return service;
}

} // namespace

class TestServiceTranslation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The spies and outcome() carry these types inside QVariants, so the types must be registered
    // first.
    void initTestCase()
    {
        qRegisterMetaType<HttpResult>();
        qRegisterMetaType<ServiceOutcome>();
        qRegisterMetaType<ServiceFailure>();
    }

    void libreTranslateGetsTheTextsAndTheKeyOnlyInItsField()
    {
        LoopbackHttpServer server;
        serveLibreTranslate(server);
        Run run = startRun(libreTranslateAt(server), job(kTexts));
        QCOMPARE(run.finished->count() + run.failed->count(), 0); // never from within start()
        QVERIFY(endOf(run));
        QCOMPARE(run.failed->count(), 0);
        const ServiceOutcome outcome = run.outcome();
        // The answers come back in place, with placeholders and the ampersand restored; 42 %
        // appears unmarked because it never went out.
        QCOMPARE(outcome.translations,
                 (QStringList{"[es] Open %s now", "[es] &File", "[es] %1 of %2 <b>files</b>", "42 %",
                              "[es] Item #1# is {state}", "[es] Close"}));
        QCOMPARE(outcome.sent, 5); // "42 %" has no letter to translate
        QCOMPARE(outcome.translated, 5);
        QCOMPARE(outcome.kept, 0);
        QVERIFY(outcome.problems.isEmpty());
        // Progress ends at 6 of 6, with nothing left in flight.
        QCOMPARE(run.progress->last(), (QList<QVariant>{6, 6, 0}));

        // Five texts, two a request.
        const QList<QByteArray> translations = requestsTo(server, "/translate");
        QCOMPARE(translations.size(), 3);
        // One language request comes before the translations, and it carries no key.
        QCOMPARE(requestsTo(server, "/languages").size(), 1);
        QVERIFY(!requestsTo(server, "/languages").first().contains(kKey.toUtf8()));
        for (const QByteArray& request : translations) {
            QVERIFY(request.startsWith("POST /translate HTTP/1.1\r\n"));
            const QJsonObject body = QJsonDocument::fromJson(bodyOf(request)).object();
            QCOMPARE(body.value("api_key").toString(), kKey);
            QCOMPARE(body.value("format").toString(), QStringLiteral("html"));
            QCOMPARE(body.value("source").toString(), QStringLiteral("en"));
            QCOMPARE(body.value("target").toString(), QStringLiteral("es"));
            // The key appears once in each request, in api_key and in no header.
            QCOMPARE(request.count(kKey.toUtf8()), 1);
        }
        QList<QJsonArray> sent;
        for (const QByteArray& request : translations)
            sent << QJsonDocument::fromJson(bodyOf(request)).object().value("q").toArray();
        // %s went out as an x tag numbered 0, and the ampersand accelerator was removed; the
        // outcome's [es] &File shows it was put back.
        QVERIFY(sent.contains(QJsonArray{"Open <x id=\"0\"/> now", "File"}));
    }

    // The defaults let all five texts go in one request, so the server sees two language requests
    // and one translation request.
    void deepLGetsTheKeyOnlyInTheHeader()
    {
        LoopbackHttpServer server;
        serveDeepL(server);
        ServiceEntry service = defaultServiceEntry(ServiceKind::DeepL, server.url(QString()));
        Run run = startRun(service, job(kTexts, "de"));
        QVERIFY(endOf(run));
        // The mark comes from the server's echo and says nothing about the target language.
        QCOMPARE(run.outcome().translations.at(2), QStringLiteral("[es] %1 of %2 <b>files</b>"));
        QCOMPARE(server.requests.size(), 3);
        for (const QByteArray& request : server.requests) {
            QVERIFY(request.contains(QByteArray("\r\nAuthorization: DeepL-Auth-Key " + kKey.toUtf8() + "\r\n")));
            QCOMPARE(request.count(kKey.toUtf8()), 1);
        }
        const QJsonObject body = QJsonDocument::fromJson(bodyOf(requestsTo(server, "/v2/translate").first())).object();
        QCOMPARE(body.value("target_lang").toString(), QStringLiteral("DE"));
        QCOMPARE(body.value("tag_handling").toString(), QStringLiteral("xml"));
        QCOMPARE(body.value("text").toArray().size(), 5);
    }

    void aTextThatLosesAPlaceholderKeepsItsSource()
    {
        LoopbackHttpServer server;
        serveLibreTranslate(server);
        // Removes the x tag numbered 1 from the text containing files. That tag stands for %2,
        // since placeholders are numbered from 0 within each text.
        server.setResponder(QStringLiteral("/translate"), [](const QByteArray&, const QByteArray& body) {
            QJsonArray translated;
            for (const QJsonValue& markup : QJsonDocument::fromJson(body).object().value("q").toArray()) {
                QString text = markup.toString();
                if (text.contains(QStringLiteral("files")))
                    text.remove(QStringLiteral("<x id=\"1\"/>"));
                translated << text;
            }
            return Route{200, json(QJsonObject{{"translatedText", translated}}), Behaviour::Answer, {}};
        });
        Run run = startRun(libreTranslateAt(server), job(kTexts));
        QVERIFY(endOf(run));
        const ServiceOutcome outcome = run.outcome();
        // The damaged text is replaced by its source, counted as kept rather than translated, and
        // reported together with the lost placeholder.
        QCOMPARE(outcome.translations.at(2), kTexts.at(2));
        QCOMPARE(outcome.kept, 1);
        QCOMPARE(outcome.translated, 4);
        QCOMPARE(outcome.problems.size(), 1);
        QCOMPARE(outcome.problems.first().text, 2);
        QCOMPARE(outcome.problems.first().kind, ServiceProblemKind::TokensLost);
        QCOMPARE(outcome.problems.first().arguments, QStringList{"%2"});
    }

    // Only the first translation request is refused with 429 and Retry-After 3. With one request
    // at a time, the refused batch is sent again and the run still succeeds.
    void aRequestTurnedAwayGoesAgainAfterTheWaitAsked()
    {
        LoopbackHttpServer server;
        serveLibreTranslate(server);
        int calls = 0;
        server.setResponder(QStringLiteral("/translate"), [&calls](const QByteArray&, const QByteArray& body) {
            if (++calls == 1)
                return Route{429, R"({"error": "Slowdown"})", Behaviour::Answer, {}, {{"Retry-After", "3"}}};
            const QJsonArray q = QJsonDocument::fromJson(body).object().value("q").toArray();
            return Route{200, json(QJsonObject{{"translatedText", translatedArray(q)}}), Behaviour::Answer, {}};
        });
        ServiceEntry service = libreTranslateAt(server);
        service.parallel = 1;
        Run run = startRun(service, job(kTexts), ServiceTiming{60000, 5});
        QVERIFY(endOf(run));
        QCOMPARE(run.failed->count(), 0);
        QCOMPARE(run.retrying->size(), 1);
        QCOMPARE(run.retrying->first(), (QList<QVariant>{1, 15})); // Retry-After: 3, a second being 5 ms here
        // Three batches plus one repeated request make four translation requests.
        QCOMPARE(requestsTo(server, "/translate").size(), 4);
        QCOMPARE(run.outcome().translated, 5);
    }

    // Every translation answer is 503, so each retry is refused as well, and the waits between
    // them double.
    void givesUpAfterFiveRetries()
    {
        LoopbackHttpServer server;
        serveDeepL(server);
        server.setRoute(QStringLiteral("/v2/translate"), Route{503, "Service Unavailable", Behaviour::Answer, {}});
        Run run = startRun(defaultServiceEntry(ServiceKind::DeepL, server.url(QString())), job(kTexts, "de"),
                           ServiceTiming{60000, 1});
        QVERIFY(endOf(run));
        QCOMPARE(run.failure().kind, ServiceFailureKind::Refused);
        // The first try plus kMaxRetries repeats, after which the run fails as Refused.
        QCOMPARE(requestsTo(server, "/v2/translate").size(), 1 + ServiceTranslation::kMaxRetries);
        QCOMPARE(run.retrying->size(), ServiceTranslation::kMaxRetries);
        QCOMPARE(run.retrying->last(), (QList<QVariant>{5, 16})); // 1, 2, 4, 8, 16 seconds
    }

    // Each row sets how DeepL's translate route fails and which failure kind and detail fragment
    // are expected. An empty fragment checks only the kind.
    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail"); // a part of the failure's detail
        // The server quotes the key back. The detail keeps the message, replaces the key with an
        // ellipsis and appends the status.
        QTest::newRow("key refused, and echoed") << 403 << QByteArray(R"({"message": "Wrong key s3cr3t-Key:fx"})")
                                                 << int(Behaviour::Answer) << int(ServiceFailureKind::KeyRefused)
                                                 << "Wrong key … (HTTP 403)";
        QTest::newRow("quota used up") << 456 << QByteArray(R"({"message": "Quota exceeded"})")
                                       << int(Behaviour::Answer) << int(ServiceFailureKind::QuotaUsedUp)
                                       << "Quota exceeded (HTTP 456)";
        QTest::newRow("error without words") << 500 << QByteArray("<html>") << int(Behaviour::Answer)
                                             << int(ServiceFailureKind::Refused) << "server replied";
        QTest::newRow("cut answer") << 200 << QByteArray(R"({"translations": [{"text": "a"}, {"text": "b"}]})")
                                    << int(Behaviour::CutOff) << int(ServiceFailureKind::Transfer) << "";
        // With the 300 ms timing set in failures(), the detail states the wait in seconds as 0.3.
        QTest::newRow("hang") << 200 << QByteArray() << int(Behaviour::Hang) << int(ServiceFailureKind::NoAnswer)
                              << "0.3";
        QTest::newRow("unreadable answer") << 200 << QByteArray(R"({"translations": 5})") << int(Behaviour::Answer)
                                           << int(ServiceFailureKind::BadAnswer) << "no translations";
    }

    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, behaviour);
        QFETCH(int, kind);
        QFETCH(QString, detail);
        LoopbackHttpServer server;
        serveDeepL(server);
        server.setRoute(QStringLiteral("/v2/translate"), Route{status, body, Behaviour(behaviour), {}});
        ServiceEntry service = defaultServiceEntry(ServiceKind::DeepL, server.url(QString()));
        // 300 ms is how long a hanging request is waited for, and 1 ms stands for each second
        // between retries.
        Run run = startRun(service, job(kTexts, "de"), ServiceTiming{300, 1});
        QVERIFY(endOf(run));
        QCOMPARE(run.finished->count(), 0);
        const ServiceFailure failure = run.failure();
        QCOMPARE(int(failure.kind), kind);
        QVERIFY2(failure.detail.contains(detail), qPrintable(failure.detail));
        QVERIFY(!failure.detail.contains(kKey));
        QCOMPARE(failure.done, 1); // the text without a letter
        QCOMPARE(failure.total, 6);
        // Once failed has been seen, the run no longer reports itself as running.
        QVERIFY(!run.translation->isRunning());
    }

    void anUnsupportedPairNamesWhatTheServiceOffers()
    {
        LoopbackHttpServer server;
        serveLibreTranslate(server);
        // A job from es to de matches none of en→es, en→fr and es→en, so the run fails before any
        // translation request and names the offer.
        Run run = startRun(libreTranslateAt(server), job(kTexts, "de", "es"));
        QVERIFY(endOf(run));
        QCOMPARE(run.failure().kind, ServiceFailureKind::Unsupported);
        QCOMPARE(run.failure().detail, QStringLiteral("en→es, en→fr, es→en"));
        QVERIFY(requestsTo(server, "/translate").isEmpty());
    }

    // Every translation hangs and each request holds one text. Only two requests go out while they
    // hang, and cancel then ends the run.
    void noMoreRequestsAtOnceThanAllowedAndCancelEndsThem()
    {
        LoopbackHttpServer server;
        serveLibreTranslate(server);
        server.setRoute(QStringLiteral("/translate"), Route{200, {}, Behaviour::Hang, {}});
        ServiceEntry service = libreTranslateAt(server);
        service.textLimit = 1;
        Run run = startRun(service, job(kTexts));
        QTRY_COMPARE(requestsTo(server, "/translate").size(), 2);
        // Progress reads 1 of 6, where the 1 is the letterless text, with the two hanging requests
        // counted as in flight.
        QTRY_VERIFY(!run.progress->isEmpty() && run.progress->last() == (QList<QVariant>{1, 6, 2}));
        // cancel emits failed before it returns, since the checks that follow run without waiting,
        // and it sends nothing further.
        run.translation->cancel();
        QCOMPARE(requestsTo(server, "/translate").size(), 2);
        QCOMPARE(run.failed->count(), 1);
        QCOMPARE(run.failure().kind, ServiceFailureKind::Cancelled);
        QCOMPARE(run.failure().done, 1);
        QVERIFY(!run.translation->isRunning());
        QCOMPARE(run.finished->count(), 0);
    }

    void textsWithoutLettersNeedNoService()
    {
        // Nothing listens at unusedAddress, so the run can succeed only if it makes no request.
        // Texts of placeholders and spaces come back unchanged.
        Run run = startRun(defaultServiceEntry(ServiceKind::Apertium, LoopbackHttpServer::unusedAddress()),
                           job({QStringLiteral("%1:"), QStringLiteral("  ")}));
        QVERIFY(endOf(run));
        QCOMPARE(run.outcome().translations, (QStringList{"%1:", "  "}));
        QCOMPARE(run.outcome().sent, 0);
    }
};

QTEST_GUILESS_MAIN(TestServiceTranslation)
#include "tst_servicetranslation.moc"
