#pragma once

#include "gui/platform/SecretStore.h"

#include <QHash>
#include <QTimer>

// A secret store in memory, installed as the program's for its lifetime. It
// answers from the event loop, as the desktop's store does; without
// `available` it fails every job, as where no secret store runs.
class MemorySecretStore : public SecretStore
{
public:
    explicit MemorySecretStore(bool available = true) : available(available) { setSecretStore(this); }
    ~MemorySecretStore() override { setSecretStore(nullptr); }

    void read(const QString& name, QObject* context, ReadDone done) override
    {
        ++reads;
        QTimer::singleShot(0, context, [this, name, done] {
            if (!available)
                done(Outcome::Unavailable, QString());
            else if (secrets.contains(name))
                done(Outcome::Done, secrets.value(name));
            else
                done(Outcome::NotFound, QString());
        });
    }

    void write(const QString& name, const QString& secret, QObject* context, WriteDone done) override
    {
        QTimer::singleShot(0, context, [this, name, secret, done] {
            if (available)
                secrets.insert(name, secret);
            done(available ? Outcome::Done : Outcome::Unavailable);
        });
    }

    bool available;
    QHash<QString, QString> secrets;
    int reads = 0;
};
