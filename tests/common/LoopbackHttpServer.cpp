#include "common/LoopbackHttpServer.h"

#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("the loopback test server cannot listen: %s", qPrintable(m_server.errorString()));
}

QString LoopbackHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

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
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::readRequest(QTcpSocket* socket)
{
    QByteArray& received = m_pending[socket];
    received += socket->readAll();
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = received.left(headEnd + 4);
    qsizetype bodyLength = 0;
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            bodyLength = line.mid(15).trimmed().toLongLong();
    }
    if (received.size() < head.size() + bodyLength)
        return;
    const QByteArray body = received.mid(head.size(), bodyLength);
    requests.append(head + body);
    m_pending.remove(socket);
    const QString target = QString::fromLatin1(head.split(' ').value(1));
    const QString path = target.section(u'?', 0, 0);
    const Responder responder = m_responders.value(target, m_responders.value(path));
    answer(socket, responder ? responder(head, body) : Route{404, "Not Found", Behaviour::Answer, {}});
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const Route& route)
{
    if (route.behaviour == Behaviour::Hang)
        return;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status < 300 ? " OK" : " Error")
                          + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n";
    if (!route.location.isEmpty())
        response += "Location: " + route.location + "\r\n";
    for (const auto& [name, value] : route.headers)
        response += name + ": " + value + "\r\n";
    response += "\r\n";
    const bool cutOff = route.behaviour == Behaviour::CutOff;
    response += cutOff ? route.body.left(route.body.size() / 2) : route.body;
    socket->write(response);
    // Closed once everything written has gone out.
    socket->disconnectFromHost();
}
