/*
 * Drives one translation run through the phases Idle, Languages and Translating. start() protects
 * every text, batches those with letters and prepares the slots. The first slot then asks for the
 * languages, and languagesAnswered picks the pair. After that, sendBatches keeps each free slot
 * among the first `parallel` busy with the next batch. requestEnded routes every answer to a retry
 * for 429 and 503, to a failure for other errors, or to the language or batch handler. Each run
 * ends once, in finished or through fail() in failed, and the phase is set to Idle before either
 * is emitted.
 */
#include "core/service/ServiceTranslation.h"

#include "core/service/RequestBatches.h"
#include "core/service/RetryDelay.h"

#include <QBuffer>
#include <QDateTime>
#include <QTimer>

#include <algorithm>

namespace {

// 32 MiB, handed to each transfer's start() as the answer's byte limit.
constexpr qint64 kMaxAnswerBytes = qint64(32) << 20;

bool turnedAwayForNow(int status)
{
    return status == 429 || status == 503;
}

// Maps an error status to the failure kind reported; any status not listed is a plain refusal.
ServiceFailureKind refusal(int status)
{
    switch (status) {
    case 401:
    case 403: return ServiceFailureKind::KeyRefused;
    case 456: return ServiceFailureKind::QuotaUsedUp;
    default: return ServiceFailureKind::Refused;
    }
}

} // namespace

// One request under way at a time, with its answer and its two waits.
struct ServiceTranslation::Slot
{
    HttpTransfer* transfer = nullptr;
    QBuffer* answer = nullptr;
    QTimer* answerTimer = nullptr; // the longest wait for an answer
    QTimer* retryTimer = nullptr;  // the wait before the request goes again
    HttpRequest request;
    // Retries of the current request; reset whenever the slot takes a new request.
    int retries = 0;
    int batch = -1;    // the batch under way; -1 while asking for the languages
    bool busy = false; // a request under way or waiting to go again
};

ServiceTranslation::ServiceTranslation(TransferFactory createTransfer, QObject* parent)
    : QObject(parent)
    , m_createTransfer(std::move(createTransfer))
{
}

ServiceTranslation::~ServiceTranslation()
{
    // A transfer ended now would report to a half-destroyed run.
    for (const auto& slot : m_slots)
        slot->transfer->disconnect(this);
}

void ServiceTranslation::start(const ServiceEntry& service, const ServiceJob& job)
{
    // Restarting cancels the old run first, which emits failed for it before the new run begins.
    if (isRunning())
        cancel();
    m_service = service;
    m_job = job;
    m_protocol = protocolFor(service.kind);
    m_outcome = ServiceOutcome{};
    // Every translation starts as its source text, so texts never sent, or whose translation is
    // not taken, keep it.
    m_outcome.translations = job.texts;
    m_languageAnswers.clear();
    m_protected.clear();

    QList<int> sent;
    QList<qsizetype> sizes;
    // m_protected holds one entry for each job text, but only texts with letters enter `sent` and
    // `sizes`, which stay index-aligned.
    for (int text = 0; text < job.texts.size(); ++text) {
        m_protected << protectText(job.texts.at(text));
        if (m_protected.last().hasLetters) {
            sent << text;
            sizes << m_protocol->textSize(m_protected.last().markup);
        }
    }
    m_outcome.sent = int(sent.size());
    // Texts not sent count as done from the start.
    m_done = int(job.texts.size() - sent.size());
    m_batches.clear();
    for (const QList<int>& batch :
         requestBatches(sizes, std::max(1, service.requestLimit), std::max(1, service.textLimit))) {
        QList<int> texts;
        // Batches hold indexes into `sent` and are mapped to job indexes: with texts "Hi", "42"
        // and "Bye" and only the first and last sent, batch {0, 1} becomes {0, 2}.
        for (const int index : batch)
            texts << sent.at(index);
        m_batches << texts;
    }
    m_nextBatch = 0;

    // Slots only grow across runs, and sendBatches looks only at the first `parallel`. Each Slot
    // sits behind a unique_ptr, so the `added` pointer captured in the lambdas stays valid as the
    // vector grows.
    while (int(m_slots.size()) < std::max(1, service.parallel)) {
        auto slot = std::make_unique<Slot>();
        Slot* added = slot.get();
        added->transfer = m_createTransfer(this);
        added->answer = new QBuffer(this);
        added->answerTimer = new QTimer(this);
        added->answerTimer->setSingleShot(true);
        added->retryTimer = new QTimer(this);
        added->retryTimer->setSingleShot(true);
        connect(added->transfer, &HttpTransfer::finished, this,
                [this, added](const HttpResult& result) { requestEnded(*added, result); });
        connect(added->answerTimer, &QTimer::timeout, this, [this] {
            // A late answer fails the whole run; the detail is the timeout in seconds, so 60000 ms
            // gives "60".
            fail(ServiceFailureKind::NoAnswer, QString::number(m_timing.answerTimeoutMs / 1000.0));
        });
        connect(added->retryTimer, &QTimer::timeout, this, [this, added] { send(*added, added->request); });
        m_slots.push_back(std::move(slot));
    }

    if (m_batches.isEmpty()) {
        // Nothing needs the service.
        m_phase = Phase::Translating;
        // Deferred to the event loop so that finished is never emitted from within start().
        QTimer::singleShot(0, this, [this] { sendBatches(); });
        return;
    }
    m_phase = Phase::Languages;
    Slot& first = *m_slots.front();
    first.batch = -1;
    first.retries = 0;
    // Only the first language request goes now; languagesAnswered sends the rest from the same
    // slot.
    send(first, m_protocol->languageRequests(QUrl(m_service.address), m_job.key).constFirst());
}

void ServiceTranslation::cancel()
{
    fail(ServiceFailureKind::Cancelled, QString());
}

void ServiceTranslation::send(Slot& slot, const HttpRequest& request)
{
    slot.request = request;
    // The transfer's own limit lies beyond the run's, so that the run's decides.
    slot.request.timeoutMs = 2 * m_timing.answerTimeoutMs;
    slot.busy = true;
    // The buffer is emptied and reopened for every send, so a resent request never appends to an
    // earlier answer.
    slot.answer->close();
    slot.answer->setData(QByteArray());
    slot.answer->open(QIODevice::WriteOnly);
    slot.answerTimer->start(m_timing.answerTimeoutMs);
    slot.transfer->start(slot.request, slot.answer, kMaxAnswerBytes);
}

void ServiceTranslation::requestEnded(Slot& slot, const HttpResult& result)
{
    // Results of cancelled transfers, or results that arrive after the run ended, are dropped.
    if (result.cancelled || !isRunning())
        return;
    slot.answerTimer->stop();
    // The slot stays busy while it waits, so sendBatches gives it no other batch; after
    // kMaxRetries a 429 or 503 falls through to the error branch as Refused.
    if (turnedAwayForNow(result.status) && slot.retries < kMaxRetries) {
        ++slot.retries;
        // Example: a first retry without a Retry-After header waits 1 second, which is 1 ×
        // secondMs milliseconds.
        const int delayMs = retryDelaySeconds(slot.retries, result.header("Retry-After"),
                                              QDateTime::currentDateTimeUtc())
                            * m_timing.secondMs;
        slot.retryTimer->start(delayMs);
        Q_EMIT retrying(slot.retries, delayMs);
        reportProgress();
        return;
    }
    // Status is checked before `ok`, so an error status is reported with the service's own words
    // and the status when it gave any, and otherwise with the transfer's error.
    if (result.status >= 300) {
        const QString words = m_protocol->errorMessage(result.errorBody);
        fail(refusal(result.status),
             words.isEmpty() ? result.error : QStringLiteral("%1 (HTTP %2)").arg(words).arg(result.status));
        return;
    }
    if (!result.ok) {
        fail(ServiceFailureKind::Transfer, result.error);
        return;
    }
    if (slot.batch < 0)
        languagesAnswered(slot, slot.answer->data());
    else
        batchAnswered(slot, slot.answer->data());
}

void ServiceTranslation::languagesAnswered(Slot& slot, const QByteArray& answer)
{
    // Answers gather in request order; the request list is rebuilt each time, and its size tells
    // whether more remain.
    m_languageAnswers << answer;
    const QList<HttpRequest> requests = m_protocol->languageRequests(QUrl(m_service.address), m_job.key);
    if (m_languageAnswers.size() < requests.size()) {
        slot.retries = 0;
        send(slot, requests.at(m_languageAnswers.size()));
        return;
    }
    // Freed before sendBatches so that this slot can take the first batch.
    slot.busy = false;
    const auto offered = m_protocol->offeredPairs(m_languageAnswers);
    if (!offered) {
        fail(ServiceFailureKind::BadAnswer, QStringLiteral("The list of languages cannot be read."));
        return;
    }
    const auto pair = choosePair(*m_protocol, m_job.from, m_job.to, *offered);
    if (!pair) {
        fail(ServiceFailureKind::Unsupported, describeOffer(*offered));
        return;
    }
    m_pair = *pair;
    m_phase = Phase::Translating;
    sendBatches();
}

void ServiceTranslation::batchAnswered(Slot& slot, const QByteArray& answer)
{
    // A reference into m_batches, which does not change while a run translates.
    const QList<int>& batch = m_batches.at(slot.batch);
    QString error;
    const auto translations = m_protocol->translations(answer, batch.size(), error);
    if (!translations) {
        fail(ServiceFailureKind::BadAnswer, error);
        return;
    }
    for (qsizetype i = 0; i < batch.size(); ++i) {
        const int text = batch.at(i);
        const RestoredText restored = restoreText(m_protected.at(text), translations->at(i));
        // A problem is recorded under the job index of its text, whether or not the translation is
        // taken.
        if (restored.problem) {
            ServiceTextProblem problem = *restored.problem;
            problem.text = text;
            m_outcome.problems << problem;
        }
        // Without a restored text, the source set in start() remains and the text counts as kept.
        if (restored.text) {
            m_outcome.translations[text] = *restored.text;
            ++m_outcome.translated;
        } else {
            ++m_outcome.kept;
        }
    }
    m_done += int(batch.size());
    slot.busy = false;
    slot.batch = -1;
    sendBatches();
}

void ServiceTranslation::sendBatches()
{
    if (m_phase != Phase::Translating)
        return;
    const int parallel = std::max(1, m_service.parallel);
    // Each free slot among the first `parallel` takes the next batch, so at most that many
    // requests are under way.
    for (int i = 0; i < parallel && m_nextBatch < m_batches.size(); ++i) {
        Slot& slot = *m_slots.at(i);
        if (slot.busy)
            continue;
        QStringList markups;
        for (const int text : m_batches.at(m_nextBatch))
            markups << m_protected.at(text).markup;
        slot.batch = m_nextBatch++;
        slot.retries = 0;
        send(slot, m_protocol->translationRequest(QUrl(m_service.address), m_pair, markups, m_job.key));
    }
    reportProgress();
    const bool busy = std::any_of(m_slots.begin(), m_slots.end(), [](const auto& slot) { return slot->busy; });
    // The run ends only when no slot is busy, including slots waiting to retry, and every batch
    // has gone out.
    if (busy || m_nextBatch < m_batches.size())
        return;
    // Idle is set before emitting so that handlers see isRunning() false and can start a new run.
    m_phase = Phase::Idle;
    // Batches can finish out of order; the stable sort puts problems in text order and keeps each
    // text's own problems in the order found.
    std::stable_sort(m_outcome.problems.begin(), m_outcome.problems.end(),
                     [](const ServiceTextProblem& a, const ServiceTextProblem& b) { return a.text < b.text; });
    Q_EMIT finished(m_outcome);
}

void ServiceTranslation::fail(ServiceFailureKind kind, const QString& detail)
{
    // A second failure, or cancel() on an idle run, emits nothing.
    if (!isRunning())
        return;
    // Idle is set before the transfers are cancelled, so requestEnded ignores anything they
    // report.
    m_phase = Phase::Idle;
    for (const auto& slot : m_slots) {
        slot->answerTimer->stop();
        slot->retryTimer->stop();
        slot->busy = false;
        if (slot->transfer->isRunning())
            slot->transfer->cancel();
    }
    // Every occurrence of the key is hidden in the detail, and done counts the texts finished
    // before the failure.
    Q_EMIT failed(ServiceFailure{kind, withoutKey(detail), m_done, int(m_job.texts.size())});
}

void ServiceTranslation::reportProgress()
{
    Q_EMIT progress(m_done, int(m_job.texts.size()), running());
}

int ServiceTranslation::running() const
{
    // Counts transfers actually running, so a slot waiting to retry is left out.
    return int(std::count_if(m_slots.begin(), m_slots.end(),
                             [](const auto& slot) { return slot->transfer->isRunning(); }));
}

QString ServiceTranslation::withoutKey(QString text) const
{
    if (!m_job.key.isEmpty())
        text.replace(m_job.key, QStringLiteral("…"));
    return text;
}
