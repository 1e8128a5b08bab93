#pragma once

// Which Wayland backends Morvale uses, decided from what the compositor and the desktop offer.
// Pure: the facts are gathered elsewhere (wayland_probe.h), so every combination can be tested.

#include <QString>
#include <QStringList>

namespace morvale::platform {

struct WaylandFacts {
    QStringList globals; // interface names the compositor advertises
    bool wlCopy = false; // wl-copy and wl-paste are on PATH
    bool wtype = false;  // wtype is on PATH
    bool globalShortcutsPortal = false;
    bool remoteDesktopPortal = false;
    bool grim = false; // grim is on PATH
    bool screenshotPortal = false;
    bool kwinScreenShots = false;    // KWin's org.kde.KWin.ScreenShot2 is on the session bus
    bool kdeGlobalShortcuts = false; // kglobalaccel can be reached, under KWin
};

enum class WaylandScreen {
    kwin,   // KWin's own screenshot interface (KDE Plasma; the selector needs its desktop entry)
    grim,   // grim, through zwlr_screencopy_manager_v1
    portal, // the Screenshot portal (the desktop may ask the user first)
    none,   // every capture fails: the region selector has no picture of the screen
};

enum class WaylandClipboard {
    wlClipboard, // wl-copy: the data-control protocol, or a brief focused surface where it is missing
    qt,          // QClipboard: only sticks while a Morvale window has the focus
};

enum class WaylandPaste {
    virtualKeyboard,     // wtype, through zwp_virtual_keyboard_manager_v1
    remoteDesktopPortal, // the RemoteDesktop portal (asks the user once per session)
    none,
};

enum class WaylandHotKey {
    kdeGlobalShortcuts, // KDE Plasma's kglobalaccel: Control+Shift+7 without asking
    portal,             // the GlobalShortcuts portal
    desktopBinding,     // a shortcut of the desktop's own runs `morvale --capture-text`
};

struct WaylandChoice {
    WaylandScreen screen = WaylandScreen::none;
    WaylandClipboard clipboard = WaylandClipboard::qt;
    WaylandPaste paste = WaylandPaste::none;
    WaylandHotKey hotKey = WaylandHotKey::desktopBinding;
};

inline constexpr char kDataControlGlobal[] = "zwlr_data_control_manager_v1";
inline constexpr char kVirtualKeyboardGlobal[] = "zwp_virtual_keyboard_manager_v1";
inline constexpr char kScreencopyGlobal[] = "zwlr_screencopy_manager_v1";

WaylandChoice chooseWaylandBackends(const WaylandFacts& facts);

// The one log line that says what was chosen and, where something is missing, what to do about it.
QString describeWaylandChoice(const WaylandChoice& choice, const WaylandFacts& facts);

// The Qt platform to ask for before the application starts, from the environment's QT_QPA_PLATFORM
// and WAYLAND_DISPLAY: in a Wayland session Qt's Wayland platform first, X11 (XWayland) when its
// plugin is missing. Qt picks Wayland by itself only where XDG_SESSION_TYPE says so. Empty: leave Qt's
// choice (the user named a platform, or there is no Wayland display).
QByteArray preferredQtPlatform(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay);

// The log line for a Wayland session that Qt runs on X11 through XWayland, where the hot key and
// auto-paste reach only X11 windows.
QString xwaylandNotice();

} // namespace morvale::platform
