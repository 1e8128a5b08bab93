#include "services.h"

#include "qt_clipboard.h"
#include "system_log.h"
#include "unavailable_input.h"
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

std::optional<Services>& current() {
    static std::optional<Services> installed;
    return installed;
}

void logChoice(const Services& chosen) {
    const bool hotKey = chosen.globalShortcut->canWork();
    const bool paste = chosen.keyInjector->isAvailable();
    const QString platform = QGuiApplication::platformName();
    QString line;
    if (hotKey && paste)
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

Services sessionServices() {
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
        current() = sessionServices();
        logChoice(*current());
    }
    return *current();
}

void install(Services replacement) {
    current() = std::move(replacement);
}

} // namespace morvale::platform
