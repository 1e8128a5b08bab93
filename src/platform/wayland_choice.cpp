/*
 * Picks one backend each for the screen, clipboard, paste keys and hot key, then words the result
 * as a log line. The four picks do not influence each other: each walks its own order of
 * preference and ends in a fallback, so a choice is complete even when nothing was found. The
 * description reads the facts again to explain a gap, so it must get the same facts the choice was
 * made from.
 */
#include "wayland_choice.h"

namespace morvale::platform {

WaylandChoice chooseWaylandBackends(const WaylandFacts& facts) {
    WaylandChoice choice;
    // As the region selector tries them: KWin's interface where KWin offers it (Plasma's portal
    // refuses requests that do not ask the user), grim where the compositor lets clients copy the
    // screen, else the desktop's portal.
    if (facts.kwinScreenShots)
        choice.screen = WaylandScreen::kwin;
    else if (facts.grim && facts.globals.contains(QLatin1String(kScreencopyGlobal)))
        choice.screen = WaylandScreen::grim;
    else if (facts.screenshotPortal)
        choice.screen = WaylandScreen::portal;
    else
        choice.screen = WaylandScreen::none;
    // wl-copy also works without data-control (it briefly maps a surface to get the focus), which is
    // still better than QClipboard, whose text is dropped unless a Morvale window is focused.
    choice.clipboard = facts.wlCopy ? WaylandClipboard::wlClipboard : WaylandClipboard::qt;

    // Both halves are needed: the program to send the keys and the compositor's interface to
    // accept them. With wtype installed but the interface missing, a RemoteDesktop portal is taken
    // instead, and without one there is no auto-paste.
    if (facts.wtype && facts.globals.contains(QLatin1String(kVirtualKeyboardGlobal)))
        choice.paste = WaylandPaste::virtualKeyboard;
    else if (facts.remoteDesktopPortal)
        choice.paste = WaylandPaste::remoteDesktopPortal;
    else
        choice.paste = WaylandPaste::none;

    // Plasma 5.27's portal opens System Settings for the user to confirm the keys; its own global
    // shortcuts take them at once.
    if (facts.kdeGlobalShortcuts)
        choice.hotKey = WaylandHotKey::kdeGlobalShortcuts;
    else
        choice.hotKey = facts.globalShortcutsPortal ? WaylandHotKey::portal : WaylandHotKey::desktopBinding;
    return choice;
}

// Each switch adds one part, in the order screen, hot key, paste, clipboard. There is no default
// case, so a new enum value needs its own case here or its part is left out of the line.
QString describeWaylandChoice(const WaylandChoice& choice, const WaylandFacts& facts) {
    QStringList parts;
    switch (choice.screen) {
    case WaylandScreen::kwin:
        parts << QStringLiteral("screen through KWin");
        break;
    case WaylandScreen::grim:
        parts << QStringLiteral("screen through grim");
        break;
    case WaylandScreen::portal:
        parts << QStringLiteral("screen through the Screenshot portal");
        break;
    case WaylandScreen::none:
        // When the compositor has the screen copy interface and the choice is still none, grim
        // must be the missing piece, as it would have been picked otherwise. Without the
        // interface, installing grim would not help, so the text names the other causes.
        parts << (facts.globals.contains(QLatin1String(kScreencopyGlobal))
                      ? QStringLiteral("no screen to capture (install grim)")
                      : QStringLiteral("no screen to capture (no Screenshot portal, and the compositor "
                                       "offers no screen copy for grim)"));
        break;
    }
    switch (choice.hotKey) {
    case WaylandHotKey::kdeGlobalShortcuts:
        parts << QStringLiteral("global hot key through KDE's global shortcuts (its keys follow)");
        break;
    case WaylandHotKey::portal:
        parts << QStringLiteral("global hot key asked of the GlobalShortcuts portal (its answer follows)");
        break;
    case WaylandHotKey::desktopBinding:
        parts << QStringLiteral("no GlobalShortcuts portal: bind a desktop shortcut to \"morvale "
                                "--capture-text\" (sway: bindsym Ctrl+Shift+7 exec morvale --capture-text)");
        break;
    }
    switch (choice.paste) {
    case WaylandPaste::virtualKeyboard:
        parts << QStringLiteral("auto-paste through the virtual keyboard (wtype)");
        break;
    case WaylandPaste::remoteDesktopPortal:
        parts << QStringLiteral("auto-paste through the RemoteDesktop portal");
        break;
    case WaylandPaste::none:
        // Suggests wtype only where the compositor would accept its keys.
        parts << (facts.globals.contains(QLatin1String(kVirtualKeyboardGlobal)) && !facts.wtype
                      ? QStringLiteral("auto-paste unavailable (install wtype)")
                      : QStringLiteral("auto-paste unavailable (no virtual keyboard and no RemoteDesktop "
                                       "portal)"));
        break;
    }
    switch (choice.clipboard) {
    case WaylandClipboard::wlClipboard:
        // Data-control changes only the wording: wl-copy is chosen with or without it.
        parts << (facts.globals.contains(QLatin1String(kDataControlGlobal))
                      ? QStringLiteral("clipboard through wl-copy (data-control)")
                      : QStringLiteral("clipboard through wl-copy"));
        break;
    case WaylandClipboard::qt:
        parts << QStringLiteral("clipboard through Qt only (install wl-clipboard: without it copied text "
                                "may not reach other programs)");
        break;
    }
    return QStringLiteral("Morvale: Wayland session: ") + parts.join(QStringLiteral("; "));
}

QByteArray preferredQtPlatform(const QByteArray& qpaPlatform, const QByteArray& waylandDisplay) {
    // An unset variable and an empty one count the same. With no platform named and "wayland-0" as
    // display the result is "wayland;xcb", which Qt tries from left to right; with "xcb" named it
    // is empty.
    if (!qpaPlatform.isEmpty() || waylandDisplay.isEmpty())
        return {};
    return QByteArrayLiteral("wayland;xcb");
}

// Takes no facts, so the text names both possible causes, and the caller must decide whether it
// applies.
QString xwaylandNotice() {
    return QStringLiteral(
        "Morvale: Wayland session, but Qt runs on X11 through XWayland (qt6-wayland is not "
        "installed, or QT_QPA_PLATFORM asks for xcb): the global hot key works only while an "
        "X11 window has the focus and auto-paste reaches only X11 windows; install "
        "qt6-wayland, or bind a desktop shortcut to \"morvale --capture-text\"");
}

} // namespace morvale::platform
