#pragma once

#include "gui/update/HttpExport.h"

#include <QObject>
#include <QString>
#include <QUrl>

class QIODevice;

struct HttpResult
{
    bool ok = false;
    bool cancelled = false;
    QString error; // why it failed, in the transfer's own words
};

// One HTTP GET at a time, without blocking: the body goes into a device as it
// arrives, and `finished` reports the outcome. The update checker fetches its
// information file and its packages through this; tests can put their own
// transfer in its place.
class ZOVANTA_HTTP_EXPORT HttpTransfer : public QObject
{
    Q_OBJECT

public:
    explicit HttpTransfer(QObject* parent = nullptr);
    ~HttpTransfer() override;

    // Starts fetching `url` into `sink`, which must stay open until `finished`.
    // A body of more than `maxBytes` (when not negative) fails the transfer.
    virtual void start(const QUrl& url, QIODevice* sink, qint64 maxBytes) = 0;
    // Ends a running transfer; `finished` reports it as cancelled.
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    // `total` is -1 while the size is not known.
    void progress(qint64 received, qint64 total);
    // Comes exactly once after each start, never from within start() itself.
    void finished(const HttpResult& result);
};
