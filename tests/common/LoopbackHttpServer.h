#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <utility>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 that a test starts itself: it answers
// requests by path from the routes the test sets (404 for any other path),
// one request per connection. A path with a query is looked up whole first,
// then without its query.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Behaviour {
        Answer, // the whole answer
        Hang,   // reads the request and never answers
        CutOff, // announces the whole body, sends half of it and closes
        Endless, // announces no length and sends the body again and again until the client closes
        Trickle, // announces the whole body and sends it one byte every kTrickleIntervalMs
    };
    static constexpr int kTrickleIntervalMs = 20;
    struct Route
    {
        int status = 200;
        QByteArray body;
        Behaviour behaviour = Behaviour::Answer;
        QByteArray location; // sent as Location when not empty (redirects)
        QList<std::pair<QByteArray, QByteArray>> headers = {}; // further headers of the answer
    };
    // Makes the answer to one request from its head and its body.
    using Responder = std::function<Route(const QByteArray& head, const QByteArray& body)>;

    LoopbackHttpServer();

    void setRoute(const QString& path, const Route& route)
    {
        m_responders.insert(path, [route](const QByteArray&, const QByteArray&) { return route; });
    }
    void setResponder(const QString& path, const Responder& responder) { m_responders.insert(path, responder); }
    QString url(const QString& path) const;
    // Every request received, in order: its head, then its body.
    QList<QByteArray> requests;

    // An address on the loopback interface where nothing listens.
    static QString unusedAddress();

private:
    void accept();
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Route& route);

    QTcpServer m_server;
    QHash<QString, Responder> m_responders;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
