#pragma once

#include <QString>

#include <functional>

class QObject;

// The desktop's store of secrets (the Secret Service on Linux, the Keychain
// on macOS, the Credential Manager on Windows), where the program keeps the
// keys of translation services. Its answers come later, from the event
// loop, and only while `context` lives. Tests put a store of their own in
// its place.
class SecretStore
{
public:
    enum class Outcome {
        Done,       // read or written
        NotFound,   // nothing kept under the name
        Unavailable // no secret store runs, or it refused
    };
    using ReadDone = std::function<void(Outcome outcome, const QString& secret)>;
    using WriteDone = std::function<void(Outcome outcome)>;

    virtual ~SecretStore() = default;
    virtual void read(const QString& name, QObject* context, ReadDone done) = 0;
    virtual void write(const QString& name, const QString& secret, QObject* context, WriteDone done) = 0;
};

void setSecretStore(SecretStore* store); // nullptr restores the desktop's store
SecretStore& secretStore();
