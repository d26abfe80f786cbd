/*
 * Serves canned HTTP answers on a loopback port for network tests. Each accepted socket feeds
 * readRequest on every readyRead. readRequest buffers the bytes per socket in m_pending until the
 * head and the body its Content-Length announces have arrived, records the request, and picks a
 * responder by full target or else by path. answer writes the status line and headers, then the
 * body as the route's behaviour asks: all of it, half, one byte per timer tick, repeated forever,
 * or nothing at all.
 */
#include "common/LoopbackHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

LoopbackHttpServer::LoopbackHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    // No test can run without the server, so a failure to listen ends the whole run.
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("the loopback test server cannot listen: %s", qPrintable(m_server.errorString()));
}

QString LoopbackHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

// The port was free a moment ago and nothing listens on it afterwards, so a request there finds no
// server unless something else has taken the port since.
QString LoopbackHttpServer::unusedAddress()
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    return QStringLiteral("http://127.0.0.1:%1/upd/updates.ini").arg(port);
}

void LoopbackHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Parenting the socket to the server frees any socket still open along with the server; a
        // socket that disconnects is freed earlier by deleteLater.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::readRequest(QTcpSocket* socket)
{
    // operator[] creates an empty buffer for the first piece, so a request that arrives in several
    // reads builds up here.
    QByteArray& received = m_pending[socket];
    received += socket->readAll();
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = received.left(headEnd + 4);
    qsizetype bodyLength = 0;
    // Header names are matched in any case; 15 is the length of "content-length:". Splitting at LF
    // leaves the CR on each line, and trimmed removes it. Without the header the body length stays
    // 0.
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            bodyLength = line.mid(15).trimmed().toLongLong();
    }
    // For example, a 40-byte head announcing 10 bytes waits until 50 bytes are in.
    if (received.size() < head.size() + bodyLength)
        return;
    const QByteArray body = received.mid(head.size(), bodyLength);
    requests.append(head + body);
    m_pending.remove(socket);
    // The second word of the request line: "GET /upd/a?v=1 HTTP/1.1" gives the target "/upd/a?v=1"
    // and the path "/upd/a".
    const QString target = QString::fromLatin1(head.split(' ').value(1));
    const QString path = target.section(u'?', 0, 0);
    // A responder for the exact target, query included, wins over one for the path alone.
    const Responder responder = m_responders.value(target, m_responders.value(path));
    // A request that matches no responder gets a 404 answer.
    answer(socket, responder ? responder(head, body) : Route{404, "Not Found", Behaviour::Answer, {}});
}

namespace {

// Writes the body anew each time the last copy has gone out, until the client closes.
void sendEndlessly(QTcpSocket* socket, const QByteArray& body)
{
    // Writing an empty body would write no bytes and so never start the next round.
    Q_ASSERT(!body.isEmpty());
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, body] {
        // A new copy is written only after the last one has drained, so at most one copy waits in
        // the buffer.
        if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
            socket->write(body);
    });
    socket->write(body);
}

// Writes the body one byte at a time, then closes.
void trickle(QTcpSocket* socket, const QByteArray& body)
{
    // The timer is parented to the socket, so it goes away together with the socket.
    auto* timer = new QTimer(socket);
    // The lambda's captures cannot be changed, so the count of bytes sent lives in shared storage
    // that it can increment.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
        if (*sent < body.size()) {
            socket->write(body.mid((*sent)++, 1));
            return;
        }
        timer->stop();
        socket->disconnectFromHost();
    });
    timer->start(LoopbackHttpServer::kTrickleIntervalMs);
}

} // namespace

void LoopbackHttpServer::answer(QTcpSocket* socket, const Route& route)
{
    if (route.behaviour == Behaviour::Hang)
        return;
    // The reason phrase is only " OK" or " Error": 302 gives "302 Error".
    QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status < 300 ? " OK" : " Error")
                          + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
    // An endless body has no length, so the client can only read until the connection closes.
    if (route.behaviour != Behaviour::Endless)
        response += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    if (!route.location.isEmpty())
        response += "Location: " + route.location + "\r\n";
    for (const auto& [name, value] : route.headers)
        response += name + ": " + value + "\r\n";
    response += "\r\n";
    socket->write(response);
    switch (route.behaviour) {
    case Behaviour::Endless:
        sendEndlessly(socket, route.body);
        return;
    case Behaviour::Trickle:
        trickle(socket, route.body);
        return;
    case Behaviour::CutOff:
        // Sends the first half, 5 of 10 bytes for example, then closes, so the client gets fewer
        // bytes than Content-Length announced.
        socket->write(route.body.left(route.body.size() / 2));
        break;
    case Behaviour::Answer:
    // Hang already returned at the top; it is listed here so the switch covers every behaviour.
    case Behaviour::Hang:
        socket->write(route.body);
        break;
    }
    // Closed once everything written has gone out.
    socket->disconnectFromHost();
}
