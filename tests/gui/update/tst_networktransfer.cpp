/*
 * Checks an HTTP transfer against a local test server whose routes set each answer's status, body,
 * sending behaviour, redirect target and extra headers. The `fetch` helper starts a transfer into
 * an in-memory buffer, waits for `finished` and returns the `HttpResult` together with the bytes
 * written. The tests cover loading the transfer through `createNetworkTransfer`, size, rate and
 * timeout limits, which address schemes are allowed, redirects, cancelling, and a POST with its
 * own headers and body. Each test then checks the result fields and what reached the sink.
 */
#include "common/LoopbackHttpServer.h"
#include "core/app/ProgramVersion.h"
#include "gui/update/NetworkModule.h"
#include "gui/update/NetworkTransfer.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Route = LoopbackHttpServer::Route;
using Behaviour = LoopbackHttpServer::Behaviour;

// Some kilobytes of every byte value, so that any change on the way shows.
QByteArray packageBytes()
{
    // Two hundred thousand bytes where each one is (i*7 + i/256) & 0xFF, e.g. i=1 gives 7, i=37
    // gives 259 & 255 = 3, i=256 gives 1793 & 255 = 1. The i/256 term shifts the pattern at each
    // 256-byte step.
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char((i * 7 + i / 256) & 0xFF));
    return bytes;
}

// `ended` stays false when `finished` never came within the wait, and `result` then keeps its
// default values.
struct Fetched
{
    HttpResult result;
    QByteArray body;
    bool ended = false;
};

// The spy is attached before `start()`, so a `finished` sent from inside `start()` is still
// counted. The sink is read whether or not the transfer ended.
Fetched fetch(HttpTransfer& transfer, const HttpRequest& request, qint64 maxBytes = -1)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QSignalSpy finished(&transfer, &HttpTransfer::finished);
    transfer.start(request, &sink, maxBytes);
    Fetched fetched;
    // `wait()` only returns true for a new emission, so an emission that already happened is
    // checked by `count()` first; otherwise it would wait ten seconds and report false.
    fetched.ended = finished.count() == 1 || finished.wait(10000);
    if (fetched.ended)
        fetched.result = finished.first().first().value<HttpResult>();
    fetched.body = sink.data();
    return fetched;
}

// Wraps the address in an `HttpRequest` whose other fields keep their defaults.
Fetched fetch(HttpTransfer& transfer, const QString& url, qint64 maxBytes = -1)
{
    return fetch(transfer, HttpRequest{QUrl(url)}, maxBytes);
}

} // namespace

class TestNetworkTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Needed so `QSignalSpy` can store `HttpResult` arguments and `value<HttpResult>()` can read
    // them back.
    void initTestCase() { qRegisterMetaType<HttpResult>(); }

    // The program takes its transfer from the network module in its folder.
    void theProgramLoadsTheModuleFromItsFolder()
    {
        LoopbackHttpServer server;
        server.setRoute(QStringLiteral("/upd/prog_1_3_1.zip"), Route{200, packageBytes(), Behaviour::Answer, {}});
        // With an empty folder the factory still returns a transfer whose fetches fail (see the
        // next test), so the class name is what shows the module was loaded.
        const std::unique_ptr<HttpTransfer> transfer(createNetworkTransfer(QStringLiteral(ZOVANTA_PROGRAM_DIR)));
        QCOMPARE(transfer->metaObject()->className(), "NetworkTransfer");
        const Fetched fetched = fetch(*transfer, server.url(QStringLiteral("/upd/prog_1_3_1.zip")));
        QVERIFY(fetched.ended);
        QVERIFY2(fetched.result.ok, qPrintable(fetched.result.error));
        QVERIFY(fetched.body == packageBytes());
    }

    // Without the module every fetch fails, after start() returned, and says why.
    void withoutTheModuleAFetchFailsWithTheReason()
    {
        const QTemporaryDir emptyFolder;
        const std::unique_ptr<HttpTransfer> transfer(createNetworkTransfer(emptyFolder.path()));
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QSignalSpy finished(transfer.get(), &HttpTransfer::finished);
        transfer->start(QUrl(QStringLiteral("https://example.org/zovanta.txt")), &sink, -1);
        // The failure is reported later and not inside `start()`, so no `finished` yet and the
        // transfer still counts as running.
        QCOMPARE(finished.count(), 0);
        QVERIFY(transfer->isRunning());
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.count(), 1);
        const HttpResult result = finished.first().first().value<HttpResult>();
        QVERIFY(!result.ok);
        QVERIFY(!result.cancelled);
        QVERIFY2(result.error.contains(QStringLiteral("network module")), qPrintable(result.error));
        QVERIFY(!transfer->isRunning());
    }

    void fetchesTheExactBytesAndNamesItself()
    {
        LoopbackHttpServer server;
        server.setRoute(QStringLiteral("/upd/prog_1_3_1.zip"), Route{200, packageBytes(), Behaviour::Answer, {}});
        NetworkTransfer transfer;
        const Fetched fetched = fetch(transfer, server.url(QStringLiteral("/upd/prog_1_3_1.zip")));
        QVERIFY(fetched.ended);
        QVERIFY2(fetched.result.ok, qPrintable(fetched.result.error));
        QCOMPARE(fetched.body, packageBytes());
        QVERIFY(!transfer.isRunning());
        QCOMPARE(server.requests.size(), 1);
        // The CRLF on both sides makes the header match only as a whole line with exactly the
        // program's version.
        const QByteArray userAgent = "\r\nUser-Agent: Zovanta/" + GetProgramFileVersion().toLatin1() + "\r\n";
        QVERIFY2(server.requests.first().contains(userAgent), server.requests.first().constData());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<qint64>("minimumRate"); // bytes in 0.3 seconds
        QTest::addColumn<int>("limit");          // the limit broken
        QTest::addColumn<QString>("reason");     // a part of the error, where this program words it
        // Enum values are stored as ints to match the int columns and are cast back in
        // `failures()`.
        const auto row = [](const char* name, const char* path, int status, Behaviour behaviour, qint64 maxBytes,
                            qint64 minimumRate, HttpLimit limit, const char* reason) {
            QTest::newRow(name) << QString::fromLatin1(path) << status << int(behaviour) << maxBytes << minimumRate
                                << int(limit) << QString::fromLatin1(reason);
        };
        const char* information = "/upd/updates.ini";
        // An empty reason is contained in every string, so these rows check only that some error
        // text exists.
        row("not found", "/missing", 404, Behaviour::Answer, -1, 0, HttpLimit::None, "");
        row("server error", information, 500, Behaviour::Answer, -1, 0, HttpLimit::None, "");
        row("cut off", information, 200, Behaviour::CutOff, -1, 0, HttpLimit::None, "");
        row("larger than allowed", information, 200, Behaviour::Answer, 1000, 0, HttpLimit::Size,
            "larger than 1000 bytes");
        // Refused on the announcement: the half that comes would fit.
        row("announced larger than allowed", information, 200, Behaviour::CutOff, 150000, 0, HttpLimit::Size,
            "larger than 150000 bytes");
        // The server never stops sending, so the transfer itself must end at the size limit.
        row("endless beyond the limit", information, 200, Behaviour::Endless, 1000000, 0, HttpLimit::Size,
            "larger than 1000000 bytes");
        // The trickle delivers fewer than 1000 bytes per 300 ms, so the rate limit is what ends
        // it.
        row("slower than the minimum rate", information, 200, Behaviour::Trickle, -1, 1000, HttpLimit::Rate,
            "Fewer than 1000 bytes arrived in 0.3 seconds");
        // Nothing is sent, so the 300 ms timeout set in `failures()` ends it; no limit is reported
        // as broken.
        row("hanging", information, 200, Behaviour::Hang, -1, 0, HttpLimit::None,
            "did not answer within 0.3 seconds");
    }

    void failures()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(int, behaviour);
        QFETCH(qint64, maxBytes);
        QFETCH(qint64, minimumRate);
        QFETCH(int, limit);
        QFETCH(QString, reason);
        LoopbackHttpServer server;
        server.setRoute(QStringLiteral("/upd/updates.ini"),
                        Route{status, packageBytes(), static_cast<Behaviour>(behaviour), {}});
        NetworkTransfer transfer;
        // Matches the 0.3 seconds named in the expected reasons.
        transfer.setTimeout(300);
        HttpRequest request{QUrl(server.url(path))};
        // The rows with a rate of 0 still expect `HttpLimit::None`, so a zero minimum rate must
        // not end a transfer.
        request.minimumRate = {minimumRate, 300};
        const Fetched fetched = fetch(transfer, request, maxBytes);
        QVERIFY(fetched.ended);
        QVERIFY(!fetched.result.ok);
        QVERIFY(!fetched.result.cancelled);
        QVERIFY(!fetched.result.error.isEmpty());
        QVERIFY2(fetched.result.error.contains(reason), qPrintable(fetched.result.error));
        QCOMPARE(int(fetched.result.brokenLimit), limit);
        // An error page is never handed on as if it were the file, nor more than allowed.
        if (status != 200)
            QCOMPARE(fetched.body, QByteArray());
        // Even a refused transfer may hand on part of the body, but never more than the limit.
        if (maxBytes >= 0)
            QVERIFY(fetched.body.size() <= maxBytes);
    }

    // A slow server that keeps up the minimum rate is waited for, beyond the first period.
    void aTransferAboveTheMinimumRateEnds()
    {
        // The body's length is divided by the server's trickle interval, so the trickle's length
        // stays tied to that interval.
        const QByteArray body = packageBytes().left(1500 / LoopbackHttpServer::kTrickleIntervalMs);
        LoopbackHttpServer server;
        server.setRoute(QStringLiteral("/upd/updates.ini"), Route{200, body, Behaviour::Trickle, {}});
        NetworkTransfer transfer;
        HttpRequest request{QUrl(server.url(QStringLiteral("/upd/updates.ini")))};
        // At least one byte per 1000 ms, which the trickle keeps up, so the transfer must outlast
        // several periods.
        request.minimumRate = {1, 1000};
        const Fetched fetched = fetch(transfer, request);
        QVERIFY(fetched.ended);
        QVERIFY2(fetched.result.ok, qPrintable(fetched.result.error));
        QCOMPARE(fetched.body, body);
    }

    void serverNotListening()
    {
        NetworkTransfer transfer;
        // Nothing listens there, so only the presence of an error is checked, not its wording.
        const Fetched fetched = fetch(transfer, LoopbackHttpServer::unusedAddress());
        QVERIFY(fetched.ended);
        QVERIFY(!fetched.result.ok);
        QVERIFY(!fetched.result.error.isEmpty());
    }

    // Without a TLS backend every https update address would fail.
    void httpsIsAvailable()
    {
        // Checked first so that a missing TLS backend is named directly instead of showing up as
        // an odd transfer error.
        QVERIFY2(QSslSocket::supportsSsl(), "Qt Network has no TLS backend");
        NetworkTransfer transfer;
        QString https = LoopbackHttpServer::unusedAddress();
        // Still fails because nothing listens, but the error must not be the scheme refusal, so
        // https counts as an http address.
        https.replace(QStringLiteral("http:"), QStringLiteral("https:"));
        const Fetched fetched = fetch(transfer, https);
        QVERIFY(fetched.ended);
        QVERIFY(!fetched.result.ok);
        QVERIFY2(!fetched.result.error.startsWith(QStringLiteral("Not an http")), qPrintable(fetched.result.error));
    }

    void onlyHttpAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("local file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/upd/updates.ini";
        // An empty address and one without a host must be refused as well as other schemes.
        QTest::newRow("empty") << "";
        QTest::newRow("no host") << "http:///upd/updates.ini";
    }

    void onlyHttpAddresses()
    {
        QFETCH(QString, url);
        NetworkTransfer transfer;
        const Fetched fetched = fetch(transfer, url);
        QVERIFY(fetched.ended);
        QVERIFY(!fetched.result.ok);
        // A refused address writes nothing to the sink.
        QCOMPARE(fetched.body, QByteArray());
    }

    void followsARedirectWithinHttp()
    {
        LoopbackHttpServer server;
        // The route's fourth field is the redirect target, here the same server's `/new.ini`.
        server.setRoute(QStringLiteral("/old.ini"),
                        Route{301, {}, Behaviour::Answer, server.url(QStringLiteral("/new.ini")).toLatin1()});
        server.setRoute(QStringLiteral("/new.ini"), Route{200, "[THE_ZOV]\r\n", Behaviour::Answer, {}});
        NetworkTransfer transfer;
        const Fetched fetched = fetch(transfer, server.url(QStringLiteral("/old.ini")));
        QVERIFY2(fetched.result.ok, qPrintable(fetched.result.error));
        QCOMPARE(fetched.body, QByteArray("[THE_ZOV]\r\n"));
    }

    void refusesARedirectToALocalFile()
    {
        LoopbackHttpServer server;
        // The redirect goes to a file address, which must be refused without reading the file into
        // the sink.
        server.setRoute(QStringLiteral("/upd/updates.ini"), Route{302, {}, Behaviour::Answer, "file:///etc/hostname"});
        NetworkTransfer transfer;
        const Fetched fetched = fetch(transfer, server.url(QStringLiteral("/upd/updates.ini")));
        QVERIFY(fetched.ended);
        QVERIFY(!fetched.result.ok);
        QCOMPARE(fetched.body, QByteArray());
    }

    void cancelEndsTheTransfer()
    {
        LoopbackHttpServer server;
        server.setRoute(QStringLiteral("/slow"), Route{200, {}, Behaviour::Hang, {}});
        NetworkTransfer transfer;
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QSignalSpy finished(&transfer, &HttpTransfer::finished);
        transfer.start(QUrl(server.url(QStringLiteral("/slow"))), &sink, -1);
        // Waits until the server has the request, so the cancel reaches a transfer in flight.
        QTRY_COMPARE(server.requests.size(), 1);
        transfer.cancel();
        // `finished` is sent from inside `cancel()`, so it is counted without any waiting.
        QCOMPARE(finished.count(), 1);
        QVERIFY(finished.first().first().value<HttpResult>().cancelled);
        QVERIFY(!transfer.isRunning());
    }

    // A service gets its texts in a request's body and says why it refuses in the answer's.
    void sendsARequestWithItsHeadersAndBody()
    {
        LoopbackHttpServer server;
        // The route's fifth field adds headers to the answer.
        server.setRoute(QStringLiteral("/translate"),
                        Route{429, R"({"error": "Slow down"})", Behaviour::Answer, {}, {{"Retry-After", "7"}}});
        NetworkTransfer transfer;
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QSignalSpy finished(&transfer, &HttpTransfer::finished);
        const HttpRequest request{QUrl(server.url(QStringLiteral("/translate"))),
                                  "POST",
                                  {{"Content-Type", "application/json"}, {"Accept", "application/json"}},
                                  R"({"q": ["Hello"]})",
                                  300};
        transfer.start(request, &sink, -1);
        QVERIFY(finished.wait(10000));
        const HttpResult result = finished.first().first().value<HttpResult>();
        QVERIFY(!result.ok);
        QCOMPARE(result.status, 429);
        // The server sends "Retry-After", so a lower-case name must still find it.
        QCOMPARE(result.header("retry-after"), QByteArray("7"));
        // The error answer's body goes to `errorBody` and never into the sink.
        QCOMPARE(result.errorBody, QByteArray(R"({"error": "Slow down"})"));
        QCOMPARE(sink.data(), QByteArray());
        const QByteArray sent = server.requests.first();
        QVERIFY(sent.startsWith("POST /translate HTTP/1.1\r\n"));
        QVERIFY(sent.contains("\r\nContent-Type: application/json\r\n"));
        QVERIFY(sent.contains("\r\nAccept: application/json\r\n"));
        // The body follows the blank line unchanged.
        QVERIFY(sent.endsWith("\r\n\r\n{\"q\": [\"Hello\"]}"));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestNetworkTransfer)
#include "tst_networktransfer.moc"
