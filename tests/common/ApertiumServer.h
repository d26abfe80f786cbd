#pragma once

#include <QProcess>
#include <QString>

// Apertium's API server (apertium-apy) on a free loopback port, started by a
// test for itself and ended with it. Where the server or its English-Spanish
// pair is not installed (scripts/setup.sh installs both), `missing` says so
// and the test skips.
class ApertiumServer
{
public:
    ApertiumServer();
    ~ApertiumServer();

    QString missing() const { return m_missing; }
    // Starts the server and waits until /listPairs answers with the pair;
    // false, with `error` saying why, if it did not within `timeoutMs`.
    bool start(int timeoutMs, QString& error);
    QString url() const;

private:
    bool answersWithThePair();

    QString m_missing;
    QProcess m_process;
    quint16 m_port = 0;
};
