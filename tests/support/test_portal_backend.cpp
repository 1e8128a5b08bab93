// Stand-ins for desktop services in the end-to-end tests, on the session bus until ended:
//   morvale-test-portal-backend BUS_NAME
//     a portal backend that offers xdg-desktop-portal the GlobalShortcuts interface and refuses every
//     session, as a desktop's backend can (seen with the KDE backend installed in a sway session):
//     org.freedesktop.impl.portal.GlobalShortcuts at /org/freedesktop/portal/desktop under BUS_NAME;
//     each CreateSession is answered with response 2 (ended otherwise: refused) and written to
//     standard output;
//   morvale-test-portal-backend --notifications
//     a notification service (org.freedesktop.Notifications): each Notify is written to standard
//     output as "notify ID REPLACES SUMMARY transient=BOOL", each CloseNotification as "close ID".

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <cstdio>

namespace {

// Used only to match incoming calls; the XML in introspect() spells the name out again, so the two
// must change together.
const QString kInterface = QStringLiteral("org.freedesktop.impl.portal.GlobalShortcuts");

// A virtual object gets the raw messages for its path, so no adaptor or slots are involved:
// handleMessage() picks the answer by member name and has to build each reply with exactly the
// D-Bus types that introspect() declares.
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
            // Output to a pipe is block-buffered: without the flush a waiting script would not see
            // the line while the program runs. It also goes out before the caller gets its answer.
            std::fflush(stdout);
            // The two list elements become the two out arguments, "u" and "a{sv}". The uint()
            // matters: a plain 2 would be sent as "i" and break the signature.
            connection.send(message.createReply({QVariant::fromValue(uint(2)), QVariantMap()}));
            return true;
        }
        // Neither the interface nor the property name is looked at, so every Get is answered with
        // version 1. Properties.Get returns a variant, hence the QDBusVariant around the number.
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
        // True means the message has been dealt with, the error reply included; false would have
        // Qt answer with an error of its own.
        return true;
    }
};

class Notifications : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QVariantList args = message.arguments();
        // Notify has eight arguments; checking the count here makes the fixed indexes below valid,
        // and a call of another shape falls through to the error reply.
        if (message.member() == QLatin1String("Notify") && args.size() == 8) {
            const uint replaces = args.at(1).toUInt();
            // Zero means "replaces nothing", so new ids start at 1. A first Notify with 0 gets 1,
            // a second one replacing 1 keeps 1 and leaves m_last alone, and the next new one gets
            // 2.
            const uint id = replaces ? replaces : ++m_last;
            // Qt delivers a map inside a message still marshalled, as a QDBusArgument, so it has
            // to be cast before its keys can be read. A missing "transient" hint prints as false.
            const QVariantMap hints = qdbus_cast<QVariantMap>(args.at(6).value<QDBusArgument>());
            std::printf("notify %u %u %s transient=%s\n", id, replaces,
                        args.at(3).toString().toUtf8().constData(),
                        hints.value(QStringLiteral("transient")).toBool() ? "true" : "false");
            std::fflush(stdout);
            connection.send(message.createReply(QVariant::fromValue(id)));
            return true;
        }
        // The id is only reported, not compared with those handed out, and no NotificationClosed
        // signal follows.
        if (message.member() == QLatin1String("CloseNotification") && args.size() == 1) {
            std::printf("close %u\n", args.at(0).toUInt());
            std::fflush(stdout);
            connection.send(message.createReply());
            return true;
        }
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                                 QStringLiteral("Not offered by this stand-in")));
        return true;
    }

private:
    uint m_last = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: morvale-test-portal-backend BUS_NAME | --notifications\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (QByteArray(argv[1]) == "--notifications") {
        static Notifications notifications;
        // The object goes on the bus before the name is claimed, since clients may call as soon as
        // the name appears. If the object cannot be registered, the name is not requested at all.
        if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications) ||
            !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
            std::fprintf(stderr, "morvale-test-portal-backend: could not serve notifications\n");
            return 1;
        }
        return app.exec();
    }
    RefusingBackend backend;
    // Same order as above: object first, then name. The name is taken from the command line as
    // given, so an invalid one, or one already owned by another process, ends here with exit code
    // 1.
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &backend) ||
        !bus.registerService(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "morvale-test-portal-backend: could not serve %s on the session bus\n", argv[1]);
        return 1;
    }
    return app.exec();
}
