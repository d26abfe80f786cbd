#pragma once

#include "core/net/HttpTransfer.h"
#include "core/translate/ServiceEntry.h"
#include "core/service/ServiceProtocol.h"
#include "core/service/ServiceResults.h"
#include "core/service/TokenProtection.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QBuffer;
class QTimer;

// Makes the transfers a run sends its requests through, one for each
// request under way at once.
using TransferFactory = std::function<HttpTransfer*(QObject* parent)>;

struct ServiceTiming
{
    int answerTimeoutMs = 60000; // a request without an answer for this long fails the run
    int secondMs = 1000;         // one second of the waits before a retry; tests shorten it
};

// What to translate: the texts of an extraction, one for each marker.
struct ServiceJob
{
    QString from; // the job's language codes, such as "en" and "es"
    QString to;
    QStringList texts;
    QString key; // for DeepL, or a LibreTranslate server that wants one; goes nowhere but the request
};

// One run of a text list through a translation service, driven by the event
// loop without blocking. It asks the service for its languages, then sends
// the texts, protected (TokenProtection), in requests within the service's
// limits, up to `parallel` at once. A request the service turns away for now
// (429, 503) is sent again after a wait, at most kMaxRetries times.
//
// A run ends with exactly one of `finished` and `failed`, never from within
// its start(); starting anew ends a running run as cancel() does. Nothing is
// written anywhere: the caller merges the translations.
class ServiceTranslation : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxRetries = 5;

    explicit ServiceTranslation(TransferFactory createTransfer, QObject* parent = nullptr);
    ~ServiceTranslation() override;

    void setTiming(const ServiceTiming& timing) { m_timing = timing; }

    void start(const ServiceEntry& service, const ServiceJob& job);
    // Ends a running run at once; `failed` reports it as cancelled.
    void cancel();
    bool isRunning() const { return m_phase != Phase::Idle; }

Q_SIGNALS:
    // Texts done of all (those without a letter count as done from the
    // start), and the requests under way.
    void progress(int done, int total, int running);
    // A request turned away for now goes again in `delayMs`.
    void retrying(int attempt, int delayMs);
    void finished(const ServiceOutcome& outcome);
    void failed(const ServiceFailure& failure);

private:
    enum class Phase { Idle, Languages, Translating };
    struct Slot;

    void send(Slot& slot, const HttpRequest& request);
    void requestEnded(Slot& slot, const HttpResult& result);
    void languagesAnswered(Slot& slot, const QByteArray& answer);
    void batchAnswered(Slot& slot, const QByteArray& answer);
    void sendBatches();
    void fail(ServiceFailureKind kind, const QString& detail);
    void reportProgress();
    int running() const;
    QString withoutKey(QString text) const;

    TransferFactory m_createTransfer;
    ServiceTiming m_timing;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::unique_ptr<ServiceProtocol> m_protocol;
    ServiceEntry m_service;
    ServiceJob m_job;
    Phase m_phase = Phase::Idle;
    QList<QByteArray> m_languageAnswers;
    ServicePair m_pair;
    QList<ProtectedText> m_protected;
    QList<QList<int>> m_batches; // text indexes, in sending order
    int m_nextBatch = 0;
    int m_done = 0;
    ServiceOutcome m_outcome;
};
