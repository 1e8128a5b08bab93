/*
 * Speaks just enough HTTP for a client in the same process, driven by the event loop, so the
 * caller has to keep that loop running while a request is pending. Each connection collects bytes
 * in a buffer of its own until the blank line that ends the head. The reply is then built from the
 * public status and body as they are at that moment, so a test can change them between requests.
 */
#pragma once

// A loopback web server for the update feed: answers every request with the status and body set by
// the test, and remembers the request heads.

#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace morvale::testing {

class FeedServer {
public:
    FeedServer() {
        // Port 0 lets the system pick a free port, which address() reports.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    bool listening() const { return m_server.isListening(); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    int status = 200;
    QByteArray body;
    // The head of each request, as received.
    QStringList requests;

private:
    void serve(QTcpSocket* socket) {
        auto* received = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
            delete received;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            received->append(socket->readAll());
            // A head may come in pieces; -1 means its end is still to come, and the next readyRead
            // continues from the bytes kept.
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            requests << QString::fromLatin1(received->left(end));
            received->clear();
            const QByteArray head =
                QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(status) +
                (status == 200 ? " OK" : " Error") +
                "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\nConnection: close\r\n\r\n";
            socket->write(head + body);
            // Closes only after the written reply has gone out.
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
};

} // namespace morvale::testing
