#include "wayland_probe.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStandardPaths>

#include <wayland-client.h>

namespace morvale::platform {

namespace {

void onGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    static_cast<QStringList*>(data)->append(QString::fromLatin1(interface));
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

bool onPath(const char* program) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

} // namespace

QStringList waylandGlobals() {
    // A connection of our own rather than Qt's: the list is read once at start and the connection
    // closed, so nothing here depends on Qt's private Wayland integration.
    QStringList globals;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return globals;
}

bool portalOffers(const QString& interface) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    // Short: a portal that is there answers at once; a bus that starts one on demand may not.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

WaylandFacts probeWaylandSession() {
    WaylandFacts facts;
    facts.globals = waylandGlobals();
    facts.wlCopy = onPath("wl-copy") && onPath("wl-paste");
    facts.wtype = onPath("wtype");
    facts.grim = onPath("grim");
    facts.screenshotPortal = portalOffers(QStringLiteral("org.freedesktop.portal.Screenshot"));
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    const auto onBus = [names](const char* name) {
        return names && names->isServiceRegistered(QLatin1String(name)).value();
    };
    facts.kwinScreenShots = onBus("org.kde.KWin.ScreenShot2");
    // kglobalaccel is started on demand; it gets the keys only from KWin.
    facts.kdeGlobalShortcuts =
        onBus("org.kde.KWin") &&
        (onBus("org.kde.kglobalaccel") ||
         names->activatableServiceNames().value().contains(QStringLiteral("org.kde.kglobalaccel")));
    facts.globalShortcutsPortal = portalOffers(QStringLiteral("org.freedesktop.portal.GlobalShortcuts"));
    facts.remoteDesktopPortal = portalOffers(QStringLiteral("org.freedesktop.portal.RemoteDesktop"));
    return facts;
}

} // namespace morvale::platform
