#pragma once

// An X server of a test's own: Xvfb on a display number it picks itself (-displayfd), so that tests
// running side by side never collide. Stopped when the object goes.

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace morvale::testing {

class XvfbServer {
public:
    // Extra server arguments, e.g. {"-extension", "XTEST"}. display() is empty when it did not start.
    explicit XvfbServer(const QStringList& extraArguments = {}) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // -noreset: a connection that comes in while the server resets after its last client left
        // is refused (see support/xvfb.sh).
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(xvfb, QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                         QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                         QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("320x240x24")} +
                                 extraArguments);
        // The server writes its display number once it accepts connections.
        while (!m_server.canReadLine() && m_server.waitForReadyRead(20000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }

    ~XvfbServer() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
    }

    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

} // namespace morvale::testing
