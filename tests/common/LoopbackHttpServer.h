#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 that a test starts itself: it answers
// GET requests by path from the routes the test sets (404 for any other path),
// one request per connection.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Behaviour {
        Answer, // the whole answer
        Hang,   // reads the request and never answers
        CutOff, // announces the whole body, sends half of it and closes
    };
    struct Route
    {
        int status = 200;
        QByteArray body;
        Behaviour behaviour = Behaviour::Answer;
        QByteArray location; // sent as Location when not empty (redirects)
    };

    LoopbackHttpServer();

    void setRoute(const QString& path, const Route& route) { m_routes.insert(path, route); }
    QString url(const QString& path) const;
    // The head of every request received, in order.
    QList<QByteArray> requests;

    // An address on the loopback interface where nothing listens.
    static QString unusedAddress();

private:
    void accept();
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Route& route);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
