#pragma once

#include "core/net/HttpExport.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <utility>

class QIODevice;

using HttpHeader = std::pair<QByteArray, QByteArray>;

// The slowest a transfer may be: it fails when fewer than `bytes` of the
// body arrive in a period of `periodMs`, the periods counted from its start.
// No bytes: no lower limit.
struct MinimumRate
{
    qint64 bytes = 0;
    int periodMs = 60 * 1000;
};

// What is asked of a server: a GET by default; other methods carry a body.
struct HttpRequest
{
    QUrl url;
    QByteArray method = "GET";
    QList<HttpHeader> headers; // in addition to the transfer's own, or in their place
    QByteArray body;
    int timeoutMs = 0; // the longest wait without any data; 0 leaves the transfer's own
    MinimumRate minimumRate = {};
};

// A limit of the transfer that an answer broke.
enum class HttpLimit {
    None,
    Size, // the body is (or is announced to be) larger than allowed
    Rate, // the body came slower than the request's minimum rate
};

struct HttpResult
{
    bool ok = false;
    bool cancelled = false;
    QString error;            // why it failed, in the transfer's own words
    int status = 0;           // the HTTP status; 0 when no answer came
    QList<HttpHeader> headers; // of the answer, names as the server wrote them
    QByteArray errorBody;     // the body of an answer with an error status, which goes to no sink
    HttpLimit brokenLimit = HttpLimit::None; // the limit the transfer failed for, if any

    // The value of the header `name` (letter case does not count), or an empty array.
    QByteArray header(const QByteArray& name) const
    {
        for (const HttpHeader& header : headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                return header.second;
        }
        return {};
    }
};

// One HTTP request at a time, without blocking: the body of a successful
// answer goes into a device as it arrives, and `finished` reports the
// outcome. The update checker fetches its information file and its packages
// through this, the translation services take their texts through it; tests
// can put their own transfer in its place.
class ZOVANTA_HTTP_EXPORT HttpTransfer : public QObject
{
    Q_OBJECT

public:
    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    // Starts `request`, with the answer's body going into `sink`, which must
    // stay open until `finished`. A body of more than `maxBytes` (when not
    // negative) fails the transfer as soon as that shows: when the server
    // announces its length, or else as the body arrives.
    virtual void start(const HttpRequest& request, QIODevice* sink, qint64 maxBytes) = 0;
    // A GET of `url`.
    void start(const QUrl& url, QIODevice* sink, qint64 maxBytes) { start(HttpRequest{url}, sink, maxBytes); }
    // Ends a running transfer; `finished` reports it as cancelled.
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    // `total` is -1 while the size is not known.
    void progress(qint64 received, qint64 total);
    // Comes exactly once after each start, never from within start() itself.
    void finished(const HttpResult& result);
};
