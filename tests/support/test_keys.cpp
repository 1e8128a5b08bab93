// Types keys into a GNOME or KDE Plasma Wayland session for the end-to-end tests, where no virtual
// keyboard protocol lets wtype do it:
//   morvale-test-keys [--delay MS] [--hold] CHORD...
// Each CHORD is an XKB key name with modifiers before it and an optional repeat count after it:
// "Return", "ctrl+shift+7", "ctrl+Left*70", "shift+Down*13". "text:WORDS" types WORDS character by
// character. The keys go one after another, MS milliseconds apart (20 unless given). --hold keeps
// the keyboard after the keys until the program is ended (it says "holding the keyboard" once the
// keys are sent): GNOME's headless seat has no keyboard of its own, and wl-copy needs one.
//
// GNOME: through mutter's own org.gnome.Mutter.RemoteDesktop, which asks nobody (the portal there
// shows a dialog). KDE: through the RemoteDesktop portal, which Plasma allows without asking. Either
// session lasts as long as this program; it exits 0 once every key is sent, 1 when no session could
// be opened, 2 for a chord it does not know.

#include "platform/portal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QThread>
#include <QTimer>

#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

namespace portal = morvale::platform::portal;

const QString kMutterService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kPortalInterface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");

struct Key {
    uint keysym;
    bool pressed;
};

std::optional<uint> keysymOf(const QString& name) {
    if (name.size() == 1)
        return xkb_utf32_to_keysym(name.at(0).unicode());
    const QByteArray latin = name.toLatin1();
    xkb_keysym_t keysym = xkb_keysym_from_name(latin.constData(), XKB_KEYSYM_NO_FLAGS);
    if (keysym == XKB_KEY_NoSymbol)
        keysym = xkb_keysym_from_name(latin.constData(), XKB_KEYSYM_CASE_INSENSITIVE);
    if (keysym == XKB_KEY_NoSymbol)
        return std::nullopt;
    return keysym;
}

std::optional<uint> modifierOf(const QString& name) {
    const QString lower = name.toLower();
    if (lower == u"ctrl" || lower == u"control")
        return XKB_KEY_Control_L;
    if (lower == u"shift")
        return XKB_KEY_Shift_L;
    if (lower == u"alt")
        return XKB_KEY_Alt_L;
    if (lower == u"super" || lower == u"logo")
        return XKB_KEY_Super_L;
    return std::nullopt;
}

// The presses and releases of one chord, or nullopt when a part of it is unknown.
std::optional<std::vector<Key>> keysOf(const QString& chord) {
    std::vector<Key> keys;
    if (chord.startsWith(u"text:")) {
        for (const uint character : chord.mid(5).toUcs4()) {
            const uint keysym = xkb_utf32_to_keysym(character);
            if (keysym == XKB_KEY_NoSymbol)
                return std::nullopt;
            keys.push_back({keysym, true});
            keys.push_back({keysym, false});
        }
        return keys;
    }
    QString body = chord;
    int times = 1;
    const qsizetype star = chord.lastIndexOf(u'*');
    if (star > 0) {
        bool ok = false;
        times = chord.mid(star + 1).toInt(&ok);
        if (!ok || times < 1 || times > 1000)
            return std::nullopt;
        body = chord.left(star);
    }
    // "ctrl+plus" names the key after the last "+"; a lone "+" is the key itself.
    QStringList parts = body.split(u'+');
    if (body.endsWith(u'+') && parts.size() >= 2) {
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    const auto key = keysymOf(parts.takeLast());
    if (!key)
        return std::nullopt;
    std::vector<uint> modifiers;
    for (const QString& part : parts) {
        const auto modifier = modifierOf(part);
        if (!modifier)
            return std::nullopt;
        modifiers.push_back(*modifier);
    }
    for (const uint modifier : modifiers)
        keys.push_back({modifier, true});
    for (int i = 0; i < times; ++i) {
        keys.push_back({*key, true});
        keys.push_back({*key, false});
    }
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        keys.push_back({*it, false});
    return keys;
}

bool succeeded(const QDBusMessage& reply, const char* what) {
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    std::fprintf(stderr, "morvale-test-keys: %s: %s\n", what, qPrintable(reply.errorMessage()));
    return false;
}

// A started session's way to send one key.
using SendKey = std::function<bool(const Key&)>;

std::optional<SendKey> openMutterSession() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusMessage created = bus.call(
        QDBusMessage::createMethodCall(kMutterService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                       kMutterService, QStringLiteral("CreateSession")));
    if (!succeeded(created, "CreateSession"))
        return std::nullopt;
    const QString session = created.arguments().value(0).value<QDBusObjectPath>().path();
    const QString sessionInterface = kMutterService + QStringLiteral(".Session");
    if (!succeeded(bus.call(QDBusMessage::createMethodCall(kMutterService, session, sessionInterface,
                                                           QStringLiteral("Start"))),
                   "Start"))
        return std::nullopt;
    return [session, sessionInterface](const Key& key) {
        QDBusMessage call = QDBusMessage::createMethodCall(kMutterService, session, sessionInterface,
                                                           QStringLiteral("NotifyKeyboardKeysym"));
        call << key.keysym << key.pressed;
        return succeeded(QDBusConnection::sessionBus().call(call), "NotifyKeyboardKeysym");
    };
}

// CreateSession, SelectDevices and Start, each answered through a Request; the event loop runs
// until Start's answer.
std::optional<SendKey> openPortalSession() {
    QString session;
    bool started = false;
    QEventLoop loop;
    QObject context;
    const auto start = [&] {
        portal::request(QDBusConnection::sessionBus(), kPortalInterface, QStringLiteral("Start"),
                        {QVariant::fromValue(QDBusObjectPath(session)), QString()}, {}, &context,
                        [&](uint response, const QVariantMap& results) {
                            started = response == portal::kSuccess &&
                                      (results.value(QStringLiteral("devices")).toUInt() & 1) != 0;
                            loop.quit();
                        });
    };
    const auto selectDevices = [&] {
        portal::request(QDBusConnection::sessionBus(), kPortalInterface, QStringLiteral("SelectDevices"),
                        {QVariant::fromValue(QDBusObjectPath(session))}, {{QStringLiteral("types"), 1u}},
                        &context, [&](uint response, const QVariantMap&) {
                            if (response != portal::kSuccess)
                                return loop.quit();
                            start();
                        });
    };
    portal::request(QDBusConnection::sessionBus(), kPortalInterface, QStringLiteral("CreateSession"), {},
                    {{QStringLiteral("session_handle_token"), portal::nextToken()}}, &context,
                    [&](uint response, const QVariantMap& results) {
                        session = results.value(QStringLiteral("session_handle")).toString();
                        if (response != portal::kSuccess || session.isEmpty())
                            return loop.quit();
                        selectDevices();
                    });
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!started) {
        std::fputs("morvale-test-keys: the RemoteDesktop portal gave no keyboard\n", stderr);
        return std::nullopt;
    }
    return [session](const Key& key) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QLatin1String(portal::kService), QLatin1String(portal::kPath),
                                           kPortalInterface, QStringLiteral("NotifyKeyboardKeysym"));
        call << QVariant::fromValue(QDBusObjectPath(session)) << QVariantMap() << int(key.keysym)
             << uint(key.pressed);
        return succeeded(QDBusConnection::sessionBus().call(call), "NotifyKeyboardKeysym");
    };
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int delayMs = 20;
    bool hold = false;
    while (!args.isEmpty() && args.first().startsWith(u"--")) {
        if (args.first() == u"--hold") {
            hold = true;
            args.removeFirst();
        } else if (args.size() >= 2 && args.first() == u"--delay") {
            delayMs = args.at(1).toInt();
            args = args.mid(2);
        } else {
            std::fprintf(stderr, "morvale-test-keys: unknown option %s\n", qPrintable(args.first()));
            return 2;
        }
    }
    std::vector<Key> keys;
    for (const QString& chord : std::as_const(args)) {
        const auto more = keysOf(chord);
        if (!more) {
            std::fprintf(stderr, "morvale-test-keys: unknown chord \"%s\"\n", qPrintable(chord));
            return 2;
        }
        keys.insert(keys.end(), more->begin(), more->end());
    }

    const QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
    const bool mutter = names && names->isServiceRegistered(kMutterService).value();
    const std::optional<SendKey> send = mutter ? openMutterSession() : openPortalSession();
    if (!send)
        return 1;
    // The first key of a new virtual keyboard is lost (seen on mutter): a Shift pressed and released
    // goes first, and a moment for the keymap. (mutter refuses the release of a key that is not down.)
    if (!(*send)({XKB_KEY_Shift_L, true}) || !(*send)({XKB_KEY_Shift_L, false}))
        return 1;
    QThread::msleep(50);
    for (const Key& key : keys) {
        if (!(*send)(key))
            return 1;
        QThread::msleep(ulong(delayMs));
    }
    if (!hold)
        return 0;
    std::puts("holding the keyboard");
    std::fflush(stdout);
    return app.exec();
}
