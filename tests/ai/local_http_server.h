#pragma once

// A tiny HTTP/1.1 server on the loopback interface, standing in for the model host. Each request is
// answered from a route the test sets; the body goes out in small pieces so that the client sees it
// arrive over time. Runs on the thread that creates it (the test's main thread).

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace morvale::testing {

class LocalHttpServer : public QObject {
public:
    struct Answer {
        Answer(int status = 200, QByteArray body = {}) : status(status), body(std::move(body)) {}
        Answer withoutLength() const {
            return with([](Answer& a) { a.sendLength = false; });
        }
        Answer cutAt(qsizetype bytes) const {
            return with([=](Answer& a) { a.cutAfter = bytes; });
        }
        Answer pauseAt(qsizetype bytes) const {
            return with([=](Answer& a) { a.pauseAfter = bytes; });
        }
        Answer redirectTo(const QByteArray& to) const {
            return with([&](Answer& a) { a.location = to; });
        }

        int status = 200;
        QByteArray body;
        bool sendLength = true;    // without it the end of the body is the end of the connection
        qsizetype cutAfter = -1;   // close the connection once this much of the body is out
        qsizetype pauseAfter = -1; // hold the rest of the body until resume()
        QByteArray location;       // a Location header, for redirects

    private:
        template <class Change> Answer with(Change change) const {
            Answer changed = *this;
            change(changed);
            return changed;
        }
    };

    LocalHttpServer() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                accept(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QString baseURL() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    std::function<Answer(const QByteArray& path)> route;
    QList<QByteArray> requests; // each request's head, as it came

    // Sends what paused answers held back.
    void resume() {
        const auto paused = m_paused;
        m_paused.clear();
        for (const Pending& pending : paused)
            if (pending.socket)
                sendBody(pending.socket, pending.body, pending.offset, -1, pending.close);
    }

private:
    struct Pending {
        QPointer<QTcpSocket> socket;
        QByteArray body;
        qsizetype offset = 0;
        bool close = false;
    };

    void accept(QTcpSocket* socket) {
        socket->setParent(this);
        // What a connection has sent so far is kept on the socket itself: a map keyed by the socket's
        // address would hand a later connection, allocated where a closed one was, the old request.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (socket->property("answered").toBool())
                return;
            const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
            socket->setProperty("head", head);
            if (!head.contains("\r\n\r\n"))
                return;
            socket->setProperty("answered", true);
            requests << head;
            const QByteArray path = head.split(' ').value(1);
            answer(socket, route ? route(path) : Answer(404, "no route"));
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    void answer(QTcpSocket* socket, const Answer& answer) {
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\nConnection: close\r\n";
        if (answer.sendLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        if (!answer.location.isEmpty())
            head += "Location: " + answer.location + "\r\n";
        socket->write(head + "\r\n");
        if (answer.cutAfter >= 0)
            socket->setProperty("cut", true);
        if (answer.pauseAfter >= 0)
            m_paused << Pending{socket, answer.body, answer.pauseAfter, true};
        const qsizetype stop = answer.cutAfter >= 0 ? answer.cutAfter : answer.pauseAfter;
        sendBody(socket, answer.body, 0, stop, true);
    }

    // Writes the body from offset in pieces, a few milliseconds apart, up to stop (-1: the end).
    void sendBody(QTcpSocket* socket, const QByteArray& body, qsizetype offset, qsizetype stop, bool close) {
        const qsizetype end = stop >= 0 ? stop : body.size();
        const qsizetype piece = std::min<qsizetype>(8192, end - offset);
        if (piece > 0)
            socket->write(body.mid(offset, piece));
        if (offset + piece < end) {
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(2, this, [this, guarded, body, offset, piece, stop, close] {
                if (guarded)
                    sendBody(guarded, body, offset + piece, stop, close);
            });
            return;
        }
        if (stop >= 0 && !socket->property("cut").toBool())
            return; // paused: resume() goes on
        if (close)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QList<Pending> m_paused;
};

} // namespace morvale::testing
