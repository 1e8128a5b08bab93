#pragma once

// The parts of grabbing the screens that need no display: which way to grab them, and where each
// screen lies in a picture of the whole desktop.

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace morvale::regionselect {

// True for Qt's Wayland platform plugins ("wayland", "wayland-egl", ...).
bool isWaylandPlatform(const QString& platformName);

enum class Grabber {
    Qt,     // QScreen::grabWindow: X11
    Grim,   // one `grim -o OUTPUT -` per screen: wlroots compositors such as sway
    Portal, // org.freedesktop.portal.Screenshot: GNOME, KDE and others
};

// The environment variable that forces one Wayland grabber: "grim" or "portal".
inline constexpr char kGrabberVariable[] = "MORVALE_SCREEN_GRABBER";

// The grabbers to try, in order, until one gives the screens. X11 always uses Qt. On Wayland an
// override (the value of kGrabberVariable) gives just that grabber; without one, grim comes first
// when it is on PATH, and the portal is the fallback. nullopt for an override we do not know.
std::optional<std::vector<Grabber>> grabbersToTry(const QString& platformName, const QString& override,
                                                  bool grimOnPath);

// The screenshot portal answers one picture of the whole desktop, of size imageSize. Given each
// screen's logical geometry, this gives the part of that picture showing each screen, in the same
// order: the screens' union is scaled to the picture, and neighbouring screens share their edge.
std::vector<QRect> desktopImagePieces(QSize imageSize, const std::vector<QRect>& screens);

} // namespace morvale::regionselect
