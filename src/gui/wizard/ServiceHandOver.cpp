/*
 * Runs a ServiceTranslation from the wizard's controls and reports back through TextHandOver's
 * signals. start() stops any run and drops its outcome, and fetchKey() fills the key field for the
 * chosen service; actTranslateNowExecute, also reached through leave(), starts m_run, whose
 * progress, retrying, finished and failed signals land in the run* methods. The outcome of a
 * finished run is what translation(), problems() and holdsTranslations() read, and keepKey saves
 * the key a run used unless the service refused it. showControls() derives every control's
 * visibility and enabled state from m_step, hasTexts, wantsKey and whether the run is going, so
 * each change of state ends with it.
 */
#include "gui/wizard/ServiceHandOver.h"

#include "core/app/ProgramState.h"
#include "core/lang/MessageText.h"
#include "gui/platform/SecretStore.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

QString number(int value)
{
    return QString::number(value);
}

} // namespace

ServiceHandOver::ServiceHandOver(const ServiceControls& controls, ProgramState& state, TransferFactory createTransfer,
                                 QObject* parent)
    : TextHandOver(parent)
    , m_controls(controls)
    , m_state(state)
    , m_run(std::move(createTransfer))
{
    // Made once; m_run is a member, so its connections last as long as this route.
    connect(m_controls.translateNow, &QAction::triggered, this, &ServiceHandOver::actTranslateNowExecute);
    connect(m_controls.cancelRun, &QAction::triggered, this, &ServiceHandOver::actCancelRunExecute);
    connect(&m_run, &ServiceTranslation::progress, this, &ServiceHandOver::runProgress);
    connect(&m_run, &ServiceTranslation::retrying, this, &ServiceHandOver::runRetrying);
    connect(&m_run, &ServiceTranslation::finished, this, &ServiceHandOver::runFinished);
    connect(&m_run, &ServiceTranslation::failed, this, &ServiceHandOver::runFailed);
}

void ServiceHandOver::start(const HandOverJob& job)
{
    // Stops a run for the earlier texts before their outcome is dropped.
    m_run.cancel();
    m_job = job;
    m_outcome.reset();
    // An empty progress text hides the progress bar and label again in showControls.
    m_controls.progress->clear();
    m_controls.progressBar->reset();
    // Keeps the field as it is when the new service's key name is the same.
    fetchKey();
    showControls();
}

void ServiceHandOver::showStep(int step)
{
    m_step = step;
    // On step 2 with, say, 12 texts the note names 12 and the translator.
    if (step == 2 && hasTexts())
        m_controls.note->setText(
            message("MsgServiceNote").arg(number(int(m_job.texts.size())), m_job.translator.name));
    showControls();
}

bool ServiceHandOver::nextAllowed() const
{
    // Only a running request blocks Next; a missing outcome does not, since leave() then starts
    // the run.
    return !m_run.isRunning();
}

bool ServiceHandOver::leave()
{
    // Nothing to send, or an outcome already in (after Back from step 3), lets Next move on
    // without sending again.
    if (!hasTexts() || m_outcome)
        return true;
    // Next sends the texts as "Translate now" does; the end of the run moves on.
    actTranslateNowExecute();
    return false;
}

void ServiceHandOver::back()
{
    // The translations stay for Next to take again.
}

void ServiceHandOver::cancel()
{
    m_run.cancel();
}

QString ServiceHandOver::translation() const
{
    // One line per text with a trailing CRLF: ["a", "b"] gives "a\r\nb\r\n"; empty without an
    // outcome.
    return m_outcome ? m_outcome->translations.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") : QString();
}

QList<ServiceTextProblem> ServiceHandOver::problems() const
{
    return m_outcome ? m_outcome->problems : QList<ServiceTextProblem>();
}

void ServiceHandOver::actTranslateNowExecute()
{
    if (!hasTexts() || m_run.isRunning())
        return;
    const QString key = wantsKey() ? m_controls.key->text().trimmed() : QString();
    // A service that wants a key gets no run without one: the field takes the focus and the wizard
    // shows the message.
    if (wantsKey() && key.isEmpty()) {
        m_controls.key->setFocus();
        Q_EMIT failed(message("MsgServiceKeyMissing").arg(m_job.translator.name));
        return;
    }
    m_outcome.reset();
    // The key this run got, which keepKey saves once the run ends.
    m_runKey = key;
    m_run.start(*m_job.translator.service,
                ServiceJob{m_job.sourceLanguage, m_job.destinationLanguage, m_job.texts, key});
    // Shows 0 of all texts with one request under way.
    runProgress(0, int(m_job.texts.size()), 1); // the service is asked for its languages first
    // The button pressed is disabled now; Enter must not reach Back, which would stop the run.
    m_controls.cancelButton->setFocus();
    Q_EMIT changed();
}

void ServiceHandOver::actCancelRunExecute()
{
    m_run.cancel();
}

bool ServiceHandOver::hasTexts() const
{
    return m_job.translator.service && !m_job.texts.isEmpty();
}

bool ServiceHandOver::wantsKey() const
{
    return m_job.translator.service && m_job.translator.service->wantsKey;
}

void ServiceHandOver::showControls()
{
    const bool running = m_run.isRunning();
    const bool onStep2 = m_step == 2 && hasTexts();
    m_controls.note->setVisible(onStep2);
    m_controls.keyRow->setVisible(onStep2 && wantsKey());
    m_controls.key->setEnabled(!running);
    // Shown only once fetchKey or keepKey has set where the key is kept.
    m_controls.keyStore->setVisible(onStep2 && wantsKey() && !m_controls.keyStore->text().isEmpty());
    m_controls.translateButton->setVisible(onStep2);
    m_controls.cancelButton->setVisible(onStep2);
    m_controls.translateNow->setEnabled(onStep2 && !running);
    m_controls.cancelRun->setEnabled(running);
    // Any text in the progress label means a run started since start(), including one that failed.
    const bool ran = !m_controls.progress->text().isEmpty();
    m_controls.progressBar->setVisible(onStep2 && ran);
    m_controls.progress->setVisible(onStep2 && ran);
    m_controls.result->setVisible(m_step == 3 && hasTexts() && m_outcome);
}

void ServiceHandOver::fetchKey()
{
    // Empty for a service without a key, so switching between keyless services keeps the field.
    const QString name = wantsKey() ? serviceKeyName(*m_job.translator.service) : QString();
    if (name == m_keyName)
        return; // the field holds this service's key, or what the user typed for it
    m_keyName = name;
    m_keptKey.clear();
    m_controls.key->clear();
    m_controls.keyStore->clear();
    if (name.isEmpty())
        return;
    // A key held for this run in the program state is used without asking the secret store.
    if (const auto kept = m_state.runKeys.constFind(name); kept != m_state.runKeys.constEnd()) {
        m_keptKey = *kept;
        m_controls.key->setText(*kept);
        showKeyStore("MsgServiceKeyForRun");
        return;
    }
    secretStore().read(name, this, [this, name](SecretStore::Outcome outcome, const QString& secret) {
        // The read answers later, after the user may have chosen another service.
        if (name != m_keyName)
            return; // another service was chosen meanwhile
        if (outcome == SecretStore::Outcome::Unavailable) {
            showKeyStore("MsgServiceKeyForRun");
        } else if (outcome == SecretStore::Outcome::Done && m_controls.key->text().isEmpty()) {
            m_keptKey = secret;
            m_controls.key->setText(secret);
            showKeyStore("MsgServiceKeyStored");
        }
    });
}

void ServiceHandOver::keepKey(const QString& key)
{
    // An empty key, or the one already kept, is not written again.
    if (key.isEmpty() || key == m_keptKey)
        return;
    m_keptKey = key;
    const QString name = m_keyName;
    // Held for the run until the secret store has it, also when the wizard
    // closes before the store answers.
    m_state.runKeys.insert(name, key);
    secretStore().write(name, key, this, [this, name](SecretStore::Outcome outcome) {
        const bool stored = outcome == SecretStore::Outcome::Done;
        // Once stored, the copy for this run goes; a failed write leaves it in runKeys for the
        // rest of the run.
        if (stored)
            m_state.runKeys.remove(name);
        if (name == m_keyName)
            showKeyStore(stored ? "MsgServiceKeyStored" : "MsgServiceKeyForRun");
    });
}

void ServiceHandOver::showKeyStore(const char* messageKey)
{
    m_controls.keyStore->setText(message(messageKey));
    showControls();
}

void ServiceHandOver::runProgress(int done, int total, int running)
{
    // At least 1, since a range of 0 to 0 makes QProgressBar show a busy indicator.
    m_controls.progressBar->setRange(0, std::max(total, 1));
    m_controls.progressBar->setValue(done);
    m_controls.progress->setText(message("MsgServiceProgress").arg(number(done), number(total), number(running)));
    showControls();
    Q_EMIT progress(done, total);
}

void ServiceHandOver::runRetrying(int attempt, int delayMs)
{
    // The delay in seconds: 2500 ms shows as 2.5, with the attempt out of kMaxRetries.
    m_controls.progress->setText(message("MsgServiceRetry")
                                     .arg(QString::number(delayMs / 1000.0), number(attempt),
                                          number(ServiceTranslation::kMaxRetries)));
}

void ServiceHandOver::runFinished(const ServiceOutcome& outcome)
{
    // Set before keepKey and the signals, so the wizard's handlers already see holdsTranslations()
    // true.
    m_outcome = outcome;
    keepKey(m_runKey);
    const int total = int(m_job.texts.size());
    // Emits progress(total, total), on which the wizard moves the focus to Next.
    runProgress(total, total, 0);
    m_controls.result->setText(message("MsgServiceDone")
                                   .arg(m_job.translator.name, number(outcome.translated), number(outcome.kept)));
    Q_EMIT changed();
    // The wizard goes on to step 3 only while it is still on step 2.
    Q_EMIT finished();
}

void ServiceHandOver::runFailed(const ServiceFailure& failure)
{
    // The user who cancelled knows why; anything else he is told, with how far the run got.
    const bool cancelled = failure.kind == ServiceFailureKind::Cancelled;
    // A refused key is never kept; one that did its part before another failure is.
    if (!cancelled && failure.kind != ServiceFailureKind::KeyRefused)
        keepKey(m_runKey);
    QString text = failureText(failure);
    if (!cancelled)
        text += QStringLiteral("\n\n") + message("MsgServiceHowFar").arg(number(failure.done), number(failure.total));
    // Read before showControls changes which controls are enabled.
    const bool hadFocus = m_controls.cancelButton->window()->focusWidget() == m_controls.cancelButton;
    m_controls.progress->setText(text);
    showControls();
    if (hadFocus)
        m_controls.translateButton->setFocus(); // ready to send the texts again
    Q_EMIT changed();
    // A cancelled run sends no failed signal, so no message box appears.
    if (!cancelled)
        Q_EMIT failed(text);
}

QString ServiceHandOver::failureText(const ServiceFailure& failure) const
{
    const QString& name = m_job.translator.name;
    switch (failure.kind) {
    case ServiceFailureKind::Unsupported:
        return message("MsgServiceUnsupported")
            .arg(name, m_job.sourceLanguage, m_job.destinationLanguage, failure.detail);
    case ServiceFailureKind::KeyRefused: return message("MsgServiceKeyRefused").arg(name, failure.detail);
    case ServiceFailureKind::QuotaUsedUp: return message("MsgServiceQuota").arg(name, failure.detail);
    case ServiceFailureKind::Refused: return message("MsgServiceRefused").arg(name, failure.detail);
    case ServiceFailureKind::NoAnswer: return message("MsgServiceNoAnswer").arg(name, failure.detail);
    case ServiceFailureKind::Transfer: return message("MsgServiceNoConnection").arg(name, failure.detail);
    case ServiceFailureKind::BadAnswer: return message("MsgServiceBadAnswer").arg(name, failure.detail);
    case ServiceFailureKind::Cancelled: break;
    }
    // Reached for Cancelled and for any kind not listed in the switch.
    return message("MsgServiceCancelled").arg(number(failure.done), number(failure.total));
}

QString ServiceHandOver::message(const char* key) const
{
    // The text is looked up in the user's language file from the program state.
    return messageText(QLatin1String(key), m_state.sLangFile);
}
