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
    KWin,   // org.kde.KWin.ScreenShot2, one CaptureScreen per screen: KDE Plasma
    Portal, // org.freedesktop.portal.Screenshot: GNOME and others
};

// The environment variable that forces one Wayland grabber: "grim", "kwin" or "portal".
inline constexpr char kGrabberVariable[] = "MORVALE_SCREEN_GRABBER";

// The grabbers to try, in order, until one gives the screens. X11 always uses Qt. On Wayland an
// override (the value of kGrabberVariable) gives just that grabber; without one, KWin's own
// interface comes first where KWin offers it on the session bus (Plasma's screenshot portal answers
// a non-interactive request with a refusal), then grim when it is on PATH, and the portal last.
// nullopt for an override we do not know.
std::optional<std::vector<Grabber>> grabbersToTry(const QString& platformName, const QString& override,
                                                  bool grimOnPath, bool kwinOffered);

// The screenshot portal answers one picture of the whole desktop, of size imageSize. Given each
// screen's logical geometry, this gives the part of that picture showing each screen, in the same
// order: the screens' union is scaled to the picture, and neighbouring screens share their edge.
std::vector<QRect> desktopImagePieces(QSize imageSize, const std::vector<QRect>& screens);

} // namespace morvale::regionselect
