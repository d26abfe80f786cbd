#include "gui/platform/SecretStore.h"

#include <qt6keychain/keychain.h>

namespace {

// The secrets lie under this service name, each under the name it is given.
const QString kService = QStringLiteral("Zovanta");

SecretStore::Outcome outcomeOf(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoError: return SecretStore::Outcome::Done;
    case QKeychain::EntryNotFound: return SecretStore::Outcome::NotFound;
    default: return SecretStore::Outcome::Unavailable;
    }
}

// QtKeychain, without its fallback of a plain settings file: where no
// secret store runs, its jobs fail at once.
class DesktopSecretStore : public SecretStore
{
public:
    void read(const QString& name, QObject* context, ReadDone done) override
    {
        auto* job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(name);
        QObject::connect(job, &QKeychain::Job::finished, context, [done](QKeychain::Job* finished) {
            const auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
            done(outcomeOf(*read), read->error() == QKeychain::NoError ? read->textData() : QString());
        });
        job->start();
    }

    void write(const QString& name, const QString& secret, QObject* context, WriteDone done) override
    {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setKey(name);
        job->setTextData(secret);
        QObject::connect(job, &QKeychain::Job::finished, context,
                         [done](QKeychain::Job* finished) { done(outcomeOf(*finished)); });
        job->start();
    }
};

SecretStore* g_store = nullptr;

} // namespace

void setSecretStore(SecretStore* store)
{
    g_store = store;
}

SecretStore& secretStore()
{
    static DesktopSecretStore desktop;
    return g_store ? *g_store : static_cast<SecretStore&>(desktop);
}
