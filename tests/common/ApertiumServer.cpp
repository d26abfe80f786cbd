/*
 * Runs apertium-apy as a child process for one test and decides it is ready once its /listPairs
 * route lists the English-Spanish pair. The constructor only checks that the program and the
 * pair's mode file exist, and fills the missing text when one is absent. start picks the port,
 * launches the process and polls until it is ready. url and answersWithThePair use the port chosen
 * in start, so they are only meaningful after it. The destructor stops the process.
 */
#include "common/ApertiumServer.h"

#include "core/service/ServiceProtocol.h"
#include "gui/update/NetworkTransfer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

namespace {

const QString kModes = QStringLiteral("/usr/share/apertium/modes");

} // namespace

ApertiumServer::ApertiumServer()
{
    // The program is checked before the pair, so a machine with neither is told to install the
    // server.
    if (QStandardPaths::findExecutable(QStringLiteral("apertium-apy")).isEmpty())
        m_missing = QStringLiteral("apertium-apy is not installed (scripts/setup.sh installs it)");
    else if (!QFileInfo::exists(kModes + QStringLiteral("/eng-spa.mode")))
        m_missing = QStringLiteral("Apertium's English-Spanish pair is not installed (apertium-eng-spa)");
}

ApertiumServer::~ApertiumServer()
{
    // Nothing to stop when start was never called or the server has already ended.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the server to end, kills it if it has not ended after 10 s, then waits again so the
    // QProcess is not destroyed while its child still runs.
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished(10000);
}

bool ApertiumServer::start(int timeoutMs, QString& error)
{
    // A port that was free a moment ago; the server listens on all interfaces.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Listening without a port makes the system pick a free one; closing the probe leaves it free
    // for the server.
    m_port = probe.serverPort();
    probe.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Gives the server a UTF-8 locale whatever the locale of the test machine is.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("apertium-apy"), {QStringLiteral("-p"), QString::number(m_port), kModes});
    if (!m_process.waitForStarted(10000)) {
        error = QStringLiteral("apertium-apy does not start: ") + m_process.errorString();
        return false;
    }
    // The wait also ends when the process exits, so a server that crashes fails at once rather
    // than after timeoutMs.
    const bool ready = QTest::qWaitFor(
        [this] { return m_process.state() == QProcess::NotRunning || answersWithThePair(); }, timeoutMs);
    // Checked before `ready`, because an exit also makes the wait succeed.
    if (m_process.state() == QProcess::NotRunning) {
        error = QStringLiteral("apertium-apy ended with status %1").arg(m_process.exitCode());
        return false;
    }
    if (!ready)
        error = QStringLiteral("apertium-apy did not answer within %1 s").arg(timeoutMs / 1000);
    return ready;
}

QString ApertiumServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

bool ApertiumServer::answersWithThePair()
{
    NetworkTransfer transfer;
    QBuffer answer;
    answer.open(QIODevice::WriteOnly);
    bool ended = false;
    bool ok = false;
    QObject::connect(&transfer, &HttpTransfer::finished, [&](const HttpResult& result) {
        ended = true;
        ok = result.ok;
    });
    transfer.start(QUrl(url() + QStringLiteral("/listPairs")), &answer, -1);
    // An answer that does not come within 10 s counts as not ready, so the wait in start polls
    // again.
    if (!QTest::qWaitFor([&ended] { return ended; }, 10000))
        return false;
    const auto pairs = protocolFor(ServiceKind::Apertium)->offeredPairs({answer.data()});
    // Needs both a successful transfer and a pair list that could be read from the body.
    return ok && pairs && pairs->contains(ServicePair{QStringLiteral("eng"), QStringLiteral("spa")});
}
