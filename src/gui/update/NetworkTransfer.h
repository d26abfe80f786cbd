#pragma once

#include "core/net/HttpTransfer.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>

class QNetworkReply;

// HTTP and HTTPS through Qt Network (TLS from the system). Only http and
// https addresses are fetched. Redirects are followed only where they are not
// less safe (http to https, or within the same scheme). A status other than
// 2xx, a body cut off before its announced length, no data for longer than
// the timeout, or a body slower than the request's minimum rate fail the
// transfer; the body of an error status is kept in the result, up to
// kMaxErrorBody bytes. The request names Zovanta and its version as its
// User-Agent.
class NetworkTransfer : public HttpTransfer
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr qsizetype kMaxErrorBody = 64 * 1024;

    explicit NetworkTransfer(QObject* parent = nullptr);

    // The longest wait for the server without any data arriving.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    using HttpTransfer::start;
    void start(const HttpRequest& request, QIODevice* sink, qint64 maxBytes) override;
    void cancel() override;
    bool isRunning() const override { return m_running; }

private:
    void readBody();
    void checkAnnouncedSize();
    void checkRate();
    QString tooLargeError() const;
    void replyFinished();
    // Ends the transfer at once with this error; the reply's own finish reports it.
    void fail(const QString& error, HttpLimit brokenLimit = HttpLimit::None);
    void finish(const HttpResult& result);
    QString replyError() const;

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QIODevice* m_sink = nullptr;
    qint64 m_maxBytes = -1;
    qint64 m_received = 0;
    QByteArray m_errorBody;
    QString m_error;
    HttpLimit m_brokenLimit = HttpLimit::None;
    MinimumRate m_minimumRate;
    QTimer m_rateTimer; // ends each period of the minimum rate
    qint64 m_receivedBeforePeriod = 0;
    bool m_cancelled = false;
    bool m_running = false;
    int m_timeoutMs = kDefaultTimeoutMs;
    int m_requestTimeoutMs = kDefaultTimeoutMs; // the running request's
};

#if defined(ZOVANTA_NETWORK_LIBRARY)
#define ZOVANTA_NETWORK_EXPORT Q_DECL_EXPORT
#else
#define ZOVANTA_NETWORK_EXPORT Q_DECL_IMPORT
#endif

// The network module's entry point: the program looks it up by name when it
// first goes online; the command-line tool links the module and calls it.
extern "C" ZOVANTA_NETWORK_EXPORT HttpTransfer* zovantaCreateNetworkTransfer(QObject* parent);
