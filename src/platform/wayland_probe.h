#pragma once

// Gathers the facts chooseWaylandBackends() decides on: the compositor's globals (through a short
// connection of our own), the helper programs on PATH, and the portals on the session bus.

#include "wayland_choice.h"

namespace morvale::platform {

WaylandFacts probeWaylandSession();

// The compositor's globals, or an empty list when WAYLAND_DISPLAY names no compositor.
QStringList waylandGlobals();

// Whether the desktop portal on the session bus offers the interface (e.g.
// "org.freedesktop.portal.GlobalShortcuts"), judged by its "version" property.
bool portalOffers(const QString& interface);

} // namespace morvale::platform
