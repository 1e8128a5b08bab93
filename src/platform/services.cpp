#include "services.h"

#include "kde_global_shortcut.h"
#include "portal_global_shortcut.h"
#include "portal_key_injector.h"
#include "qt_clipboard.h"
#include "system_log.h"
#include "unavailable_input.h"
#include "wayland_choice.h"
#include "wayland_probe.h"
#include "wayland_tools.h"
#include "x11_connection.h"
#include "x11_global_shortcut.h"
#include "x11_key_injector.h"

#include <QGuiApplication>

#include <optional>

namespace morvale::platform {

namespace {

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// "wayland", or "wayland-egl" and the like when a particular client integration was asked for.
bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Services waylandServices(QString* description) {
    // The probe gathers facts and the choice is made from them alone; the description is built
    // from the same two values, so the logged text matches the backends created below.
    const WaylandFacts facts = probeWaylandSession();
    const WaylandChoice choice = chooseWaylandBackends(facts);
    if (description)
        *description = describeWaylandChoice(choice, facts);
    Services chosen;
    if (choice.clipboard == WaylandClipboard::wlClipboard)
        chosen.clipboard = std::make_shared<WlClipboard>();
    else
        chosen.clipboard = std::make_shared<QtClipboard>();
    // The three parts are chosen independently, so a portal paste can go with a KDE hot key. A new
    // enumerator needs a case in its switch, otherwise the pointer stays null.
    switch (choice.paste) {
    case WaylandPaste::virtualKeyboard:
        chosen.keyInjector = std::make_shared<WtypeKeyInjector>(true);
        break;
    case WaylandPaste::remoteDesktopPortal:
        // The argument is portalPresent: with false, isAvailable() would be false and sendPaste()
        // would do nothing.
        chosen.keyInjector = std::make_shared<PortalKeyInjector>(true);
        break;
    case WaylandPaste::none:
        chosen.keyInjector = std::make_shared<UnavailableKeyInjector>();
        break;
    }
    switch (choice.hotKey) {
    case WaylandHotKey::kdeGlobalShortcuts:
        chosen.globalShortcut = std::make_shared<KdeGlobalShortcut>(true);
        break;
    case WaylandHotKey::portal:
        chosen.globalShortcut = std::make_shared<PortalGlobalShortcut>(true);
        break;
    case WaylandHotKey::desktopBinding:
        chosen.globalShortcut = std::make_shared<UnavailableGlobalShortcut>();
        break;
    }
    return chosen;
}

// Empty until services() or install() fills it. As a function-local static it is built on first
// use, whatever the order of initialisation across files.
std::optional<Services>& current() {
    static std::optional<Services> installed;
    return installed;
}

// Describes the set for sessions without a Wayland description. The order of the tests matters:
// xcb with WAYLAND_DISPLAY set means running through XWayland, and that notice wins even when hot
// key and paste both report that they work.
void logChoice(const Services& chosen) {
    const bool hotKey = chosen.globalShortcut->canWork();
    const bool paste = chosen.keyInjector->isAvailable();
    const QString platform = QGuiApplication::platformName();
    QString line;
    if (onX11() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        line = xwaylandNotice();
    else if (hotKey && paste)
        line =
            QStringLiteral("Morvale: X11 session: global hot key through XGrabKey, auto-paste through XTest");
    else if (!hotKey && !paste)
        line = QStringLiteral("Morvale: the global hot key and auto-paste are unavailable in this session "
                              "(Qt platform \"%1\"); capture from the menu")
                   .arg(platform);
    else if (hotKey)
        line = QStringLiteral("Morvale: auto-paste is unavailable in this session (the X server has no "
                              "XTEST extension)");
    else
        line = QStringLiteral("Morvale: the global hot key is unavailable in this session (Qt platform "
                              "\"%1\"); capture from the menu")
                   .arg(platform);
    logLine(line);
}

} // namespace

Services sessionServices(QString* description) {
    // The description is written on this path only; elsewhere the caller's string stays untouched.
    if (onWayland())
        return waylandServices(description);
    Services chosen;
    chosen.clipboard = std::make_shared<QtClipboard>();
    if (onX11()) {
        chosen.keyInjector = std::make_shared<X11KeyInjector>(x11::display());
        chosen.globalShortcut = std::make_shared<X11GlobalShortcut>();
    } else {
        chosen.keyInjector = std::make_shared<UnavailableKeyInjector>();
        chosen.globalShortcut = std::make_shared<UnavailableGlobalShortcut>();
    }
    return chosen;
}

Services& services() {
    if (!current()) {
        QString description;
        current() = sessionServices(&description);
        // An empty description marks a session that did not take the Wayland path, so the line is
        // worked out from the chosen backends instead.
        if (description.isEmpty())
            logChoice(*current());
        else
            logLine(description);
    }
    return *current();
}

void install(Services replacement) {
    // Assigning to a filled optional replaces the members in place, so a reference obtained
    // earlier from services() sees the new set. Old backends live on while someone still holds
    // their shared_ptr.
    current() = std::move(replacement);
}

} // namespace morvale::platform
