#include "x11_connection.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace morvale::platform::x11 {

namespace {

QNativeInterface::QX11Application* qtX11() {
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

} // namespace

xcb_connection_t* qtConnection() {
    auto* x11 = qtX11();
    return x11 ? x11->connection() : nullptr;
}

Display* display() {
    if (auto* x11 = qtX11(); x11 && x11->display())
        return x11->display();
    // Opened at most once; the connection lives as long as the process.
    static Display* const own = XOpenDisplay(nullptr);
    return own;
}

} // namespace morvale::platform::x11
