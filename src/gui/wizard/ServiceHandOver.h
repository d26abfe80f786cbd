#pragma once

#include "core/service/ServiceTranslation.h"
#include "gui/wizard/TextHandOver.h"

#include <optional>

class ProgramState;
class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

// The wizard's controls that the service route shows and runs.
struct ServiceControls
{
    QLabel* note = nullptr;     // step 2: what "Translate now" does
    QWidget* keyRow = nullptr;  // step 2, where the service wants a key: the key's field and its caption
    QLineEdit* key = nullptr;   // the field, which shows the key as dots
    QLabel* keyStore = nullptr; // step 2: where the key is kept
    QAction* translateNow = nullptr;
    QAction* cancelRun = nullptr;
    QPushButton* translateButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* progressBar = nullptr; // step 2: the texts done of all
    QLabel* progress = nullptr; // below it: the requests under way, later how the run ended
    QLabel* result = nullptr;   // step 3: what came back
};

// Hands the texts to a translation service that the program asks itself
// (ServiceTranslation): "Translate now", or Next, sends them, the progress
// shows while they are under way, and once every translation is back the
// wizard goes on to step 3, where the merge takes them. A run that fails or
// is cancelled leaves nothing to merge and says how far it got.
//
// The key of a service that wants one is asked for on step 2. Once the
// service has not refused it, it is kept in the desktop's secret store under
// the service's name (serviceKeyName), or, where no secret store runs, in
// the program state for this run only, and the step says which.
class ServiceHandOver : public TextHandOver
{
    Q_OBJECT

public:
    ServiceHandOver(const ServiceControls& controls, ProgramState& state, TransferFactory createTransfer,
                    QObject* parent);

    void setTiming(const ServiceTiming& timing) { m_run.setTiming(timing); }

    void start(const HandOverJob& job) override;
    void showStep(int step) override;
    bool nextAllowed() const override;
    bool leave() override;
    void back() override;
    void cancel() override;
    QString translation() const override;
    QList<ServiceTextProblem> problems() const override;
    bool holdsTranslations() const override { return m_outcome.has_value(); }

    // Sends the texts to the service.
    void actTranslateNowExecute();
    // Stops the run; nothing of it is merged.
    void actCancelRunExecute();

private:
    bool hasTexts() const; // texts for a service: the route's controls show
    bool wantsKey() const;
    void showControls();
    void fetchKey();
    void keepKey(const QString& key);
    void showKeyStore(const char* messageKey);
    void runProgress(int done, int total, int running);
    void runRetrying(int attempt, int delayMs);
    void runFinished(const ServiceOutcome& outcome);
    void runFailed(const ServiceFailure& failure);
    QString failureText(const ServiceFailure& failure) const;
    QString message(const char* key) const;

    ServiceControls m_controls;
    ProgramState& m_state;
    ServiceTranslation m_run;
    HandOverJob m_job;
    std::optional<ServiceOutcome> m_outcome;
    QString m_runKey;  // the key the run under way was given
    QString m_keyName; // the name of the key the field is for; empty without one
    QString m_keptKey; // that key as the secret store or this run keeps it
    int m_step = 1;
};
