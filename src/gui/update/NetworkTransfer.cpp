/*
 * Runs one HTTP request at a time through a QNetworkAccessManager and streams the body into the
 * caller's sink. start() resets the per-request state, refuses non-http addresses, builds the
 * request and connects the reply's signals: metaDataChanged checks the announced size, readyRead
 * writes the body, and finished builds the result. A timer checks the minimum rate once per
 * period. A broken limit records its error through fail() and aborts the reply, so the ending
 * still goes through replyFinished() and then finish(), which stops the timer, drops the sink and
 * emits finished.
 */
#include "gui/update/NetworkTransfer.h"

#include "core/app/ProgramVersion.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

constexpr int kMaxRedirects = 5;

QNetworkRequest requestFor(const HttpRequest& asked, int timeoutMs)
{
    QNetworkRequest request(asked.url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QString(QStringLiteral("Zovanta/") + GetProgramFileVersion()));
    // The caller's headers are set last, so one of the same name replaces these defaults, Accept
    // for instance.
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    // Bytes as stored on the server, so the announced length can be checked.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // Cookies from responses are not saved into the manager's cookie jar.
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Qt aborts the reply when no data moves for this long; replyError() reports that abort as a
    // timeout.
    request.setTransferTimeout(timeoutMs);
    for (const auto& [name, value] : asked.headers)
        request.setRawHeader(name, value);
    return request;
}

// Only 200 to 299 pass; any other status, including 0 when no HTTP status is known, counts as
// unsuccessful.
bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

NetworkTransfer::NetworkTransfer(QObject* parent)
    : HttpTransfer(parent)
{
    connect(&m_rateTimer, &QTimer::timeout, this, &NetworkTransfer::checkRate);
}

// Every per-request field is reset first, because the same object serves one request after
// another.
void NetworkTransfer::start(const HttpRequest& request, QIODevice* sink, qint64 maxBytes)
{
    const QUrl& url = request.url;
    m_sink = sink;
    m_maxBytes = maxBytes;
    m_received = 0;
    m_errorBody.clear();
    m_error.clear();
    m_brokenLimit = HttpLimit::None;
    m_minimumRate = request.minimumRate;
    m_receivedBeforePeriod = 0;
    // A timeout of 0 or less falls back to setTimeout()'s value: timeoutMs 0 after
    // setTimeout(10000) gives 10 seconds.
    m_requestTimeoutMs = request.timeoutMs > 0 ? request.timeoutMs : m_timeoutMs;
    m_cancelled = false;
    m_running = true;
    const QString scheme = url.scheme().toLower();
    // A refused address still gets its finished signal from the event loop, not from within
    // start(); m_reply stays null, so cancel() does nothing meanwhile.
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        const HttpResult refused{false, false, QStringLiteral("Not an http or https address: ") + url.toString()};
        QTimer::singleShot(0, this, [this, refused] { finish(refused); });
        return;
    }
    const QNetworkRequest networkRequest = requestFor(request, m_requestTimeoutMs);
    // A plain GET without a body uses get(); any other method, or a GET with a body, goes through
    // sendCustomRequest.
    m_reply = request.method == "GET" && request.body.isEmpty()
                  ? m_manager.get(networkRequest)
                  : m_manager.sendCustomRequest(networkRequest, request.method, request.body);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &NetworkTransfer::checkAnnouncedSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &NetworkTransfer::readBody);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &NetworkTransfer::progress);
    connect(m_reply, &QNetworkReply::finished, this, &NetworkTransfer::replyFinished);
    // The rate timer runs only when a minimum byte count is asked for.
    if (m_minimumRate.bytes > 0)
        m_rateTimer.start(m_minimumRate.periodMs);
}

// The abort makes the reply emit finished, and replyFinished() then reports the transfer as
// cancelled.
void NetworkTransfer::cancel()
{
    if (!m_reply)
        return;
    m_cancelled = true;
    m_reply->abort();
}

void NetworkTransfer::fail(const QString& error, HttpLimit brokenLimit)
{
    // Only the first error and its limit are kept, so a later failure before the reply finishes
    // does not replace the cause.
    if (m_error.isEmpty()) {
        m_error = error;
        m_brokenLimit = brokenLimit;
    }
    m_reply->abort();
}

QString NetworkTransfer::tooLargeError() const
{
    return QStringLiteral("The answer is larger than %1 bytes.").arg(m_maxBytes);
}

// A body announced larger than allowed is refused before any of it is taken.
void NetworkTransfer::checkAnnouncedSize()
{
    // A status other than 2xx is left to replyError(). Example: maxBytes 1000 with Content-Length
    // 2000 fails at once with HttpLimit::Size.
    if (!isSuccessStatus(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()))
        return;
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (m_maxBytes >= 0 && announced.isValid() && announced.toLongLong() > m_maxBytes)
        fail(tooLargeError(), HttpLimit::Size);
}

void NetworkTransfer::checkRate()
{
    // Compares the bytes of the ending period with the minimum: at 61440 bytes per 60000 ms, 50000
    // new bytes fail, 70000 start the next period from the current count.
    if (m_received - m_receivedBeforePeriod < m_minimumRate.bytes) {
        fail(QStringLiteral("Fewer than %1 bytes arrived in %2 seconds.")
                 .arg(m_minimumRate.bytes)
                 .arg(m_minimumRate.periodMs / 1000.0),
             HttpLimit::Rate);
        return;
    }
    m_receivedBeforePeriod = m_received;
}

void NetworkTransfer::readBody()
{
    // The body of an error status (a "not found" page) is not the file asked
    // for; it may say why, though.
    if (!isSuccessStatus(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())) {
        // Kept for the result only, at most kMaxErrorBody bytes; it is not written to the sink and
        // does not count towards m_received.
        m_errorBody += m_reply->readAll();
        m_errorBody.truncate(kMaxErrorBody);
        return;
    }
    const QByteArray data = m_reply->readAll();
    m_received += data.size();
    // The running total is checked before writing, so the chunk that crosses the limit is dropped:
    // with maxBytes 100, chunks of 60 and 50 write 60 bytes and then fail.
    if (m_maxBytes >= 0 && m_received > m_maxBytes) {
        fail(tooLargeError(), HttpLimit::Size);
        return;
    }
    // A short write fails the transfer with the sink's own message and no broken limit.
    if (m_sink->write(data) != data.size())
        fail(m_sink->errorString());
}

// Picks the message in order: a fail() error, then an abort not caused by fail() or cancel(),
// which is the timeout, then an error status, then a network error, then a length mismatch; empty
// means success.
QString NetworkTransfer::replyError() const
{
    if (!m_error.isEmpty())
        return m_error;
    if (m_reply->error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("The server did not answer within %1 seconds.").arg(m_requestTimeoutMs / 1000.0);
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_reply->error() == QNetworkReply::NoError && !isSuccessStatus(status)) {
        return QStringLiteral("HTTP %1 %2").arg(status).arg(
            m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    }
    // The status number beside the network's words, which name only the server's phrase for it.
    if (m_reply->error() != QNetworkReply::NoError && status != 0)
        return m_reply->errorString() + QStringLiteral(" (HTTP %1)").arg(status);
    if (m_reply->error() != QNetworkReply::NoError)
        return m_reply->errorString();
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Example: Content-Length 5000 with 3000 bytes taken gives "The answer ended after 3000 of
    // 5000 bytes."
    if (announced.isValid() && announced.toLongLong() != m_received)
        return QStringLiteral("The answer ended after %1 of %2 bytes.").arg(m_received).arg(announced.toLongLong());
    return {};
}

void NetworkTransfer::replyFinished()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Reads what is left of the body, or of an error status's body, since finished can come before
    // readyRead has taken everything; nothing is read after a cancel.
    if (!m_cancelled && (m_reply->error() == QNetworkReply::NoError || (status != 0 && !isSuccessStatus(status))))
        readBody();
    HttpResult result;
    result.cancelled = m_cancelled;
    // A cancelled result keeps the defaults, ok false and no error.
    if (!m_cancelled) {
        result.error = replyError();
        result.ok = result.error.isEmpty();
        result.status = status;
        result.headers = m_reply->rawHeaderPairs();
        result.errorBody = m_errorBody;
        result.brokenLimit = m_brokenLimit;
    }
    // deleteLater because this runs inside the reply's own signal; clearing the pointer makes
    // cancel() do nothing until the next start.
    m_reply->deleteLater();
    m_reply.clear();
    finish(result);
}

void NetworkTransfer::finish(const HttpResult& result)
{
    m_rateTimer.stop();
    // m_running is false before the signal, so a handler of finished may start the next request.
    m_running = false;
    m_sink = nullptr;
    Q_EMIT finished(result);
}

// C linkage keeps the plain name that createNetworkTransfer looks up through QLibrary::resolve.
extern "C" HttpTransfer* zovantaCreateNetworkTransfer(QObject* parent)
{
    return new NetworkTransfer(parent);
}
