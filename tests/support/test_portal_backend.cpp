// A stand-in portal backend for the end-to-end tests: it offers xdg-desktop-portal the
// GlobalShortcuts interface and refuses every session, as a desktop's backend can (seen with the KDE
// backend installed in a sway session).
//   morvale-test-portal-backend BUS_NAME
// Serves org.freedesktop.impl.portal.GlobalShortcuts at /org/freedesktop/portal/desktop under
// BUS_NAME on the session bus until it is ended; each CreateSession is answered with response 2
// (ended otherwise: refused) and written to standard output.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <cstdio>

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.impl.portal.GlobalShortcuts");

class RefusingBackend : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"org.freedesktop.impl.portal.GlobalShortcuts\">"
                              "<method name=\"CreateSession\"><arg type=\"o\" direction=\"in\"/>"
                              "<arg type=\"o\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
                              "<arg type=\"a{sv}\" direction=\"in\"/><arg type=\"u\" direction=\"out\"/>"
                              "<arg type=\"a{sv}\" direction=\"out\"/></method>"
                              "<property name=\"version\" type=\"u\" access=\"read\"/></interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        if (message.interface() == kInterface && member == QLatin1String("CreateSession")) {
            std::printf("CreateSession refused\n");
            std::fflush(stdout);
            connection.send(message.createReply({QVariant::fromValue(uint(2)), QVariantMap()}));
            return true;
        }
        if (member == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
            return true;
        }
        if (member == QLatin1String("GetAll")) {
            connection.send(message.createReply(QVariantMap{{QStringLiteral("version"), uint(1)}}));
            return true;
        }
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                                 QStringLiteral("Not offered by this stand-in")));
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: morvale-test-portal-backend BUS_NAME\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    RefusingBackend backend;
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &backend) ||
        !bus.registerService(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "morvale-test-portal-backend: could not serve %s on the session bus\n", argv[1]);
        return 1;
    }
    return app.exec();
}
