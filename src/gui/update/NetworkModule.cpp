/*
 * Makes the update checker's transfer from a library loaded at run time, or, where it cannot be
 * loaded, a transfer that fails each fetch with the loader's reason.
 */
#include "gui/update/NetworkModule.h"

#include "core/net/HttpTransfer.h"

#include <QDir>
#include <QLibrary>
#include <QTimer>

namespace {

using TransferFactory = HttpTransfer* (*)(QObject* parent);

// Stands in for the network module where it cannot be loaded.
class UnavailableTransfer : public HttpTransfer
{
public:
    UnavailableTransfer(const QString& why, QObject* parent) : HttpTransfer(parent), m_why(why) {}

    // The failure is reported from the event loop rather than from within start(), so a cancel()
    // in between can still report the transfer as cancelled.
    void start(const HttpRequest&, QIODevice*, qint64) override
    {
        m_running = true;
        QTimer::singleShot(0, this, [this] { finish({false, false, m_why}); });
    }
    void cancel() override
    {
        if (m_running)
            finish({false, true, QString()});
    }
    bool isRunning() const override { return m_running; }

private:
    // The m_running guard lets only the first of a cancel and the queued failure be reported; the
    // later one does nothing.
    void finish(const HttpResult& result)
    {
        if (!m_running)
            return;
        m_running = false;
        Q_EMIT finished(result);
    }

    QString m_why;
    bool m_running = false;
};

} // namespace

HttpTransfer* createNetworkTransfer(const QString& programFolder, QObject* parent)
{
    // Loaded once and kept: transfers made by it may live until the program ends.
    QLibrary module(QDir(programFolder).filePath(QStringLiteral(ZOVANTA_NETWORK_MODULE)));
    module.setLoadHints(QLibrary::PreventUnloadHint);
    // A missing library and a missing entry point both give a null factory, and errorString()
    // tells which.
    const auto factory = reinterpret_cast<TransferFactory>(module.resolve("zovantaCreateNetworkTransfer"));
    if (!factory)
        return new UnavailableTransfer(QStringLiteral("The network module could not be loaded: ") + module.errorString(),
                                       parent);
    return factory(parent);
}
