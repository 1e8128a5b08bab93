#include "x11_key_injector.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <bitset>

namespace morvale::platform {

namespace {

bool hasXTest(Display* display) {
    if (!display)
        return false;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
}

bool isLockKey(KeySym sym) {
    return sym == XK_Caps_Lock || sym == XK_Shift_Lock || sym == XK_Num_Lock || sym == XK_Scroll_Lock;
}

} // namespace

X11KeyInjector::X11KeyInjector(Display* display) : m_display(display), m_available(hasXTest(display)) {}

bool X11KeyInjector::isAvailable() const {
    return m_available;
}

void X11KeyInjector::requestAccess() {}

void X11KeyInjector::sendPaste() {
    if (!m_available)
        return;
    const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
    const KeyCode v = XKeysymToKeycode(m_display, XK_v);
    if (control == 0 || v == 0)
        return;
    // A Shift, Alt or Super still held (the hot key's own, say) would turn this into another shortcut.
    releaseHeldModifiers();
    XTestFakeKeyEvent(m_display, control, True, CurrentTime);
    XTestFakeKeyEvent(m_display, v, True, CurrentTime);
    XTestFakeKeyEvent(m_display, v, False, CurrentTime);
    XTestFakeKeyEvent(m_display, control, False, CurrentTime);
    XFlush(m_display);
}

void X11KeyInjector::releaseHeldModifiers() {
    char keys[32] = {};
    XQueryKeymap(m_display, keys);
    XModifierKeymap* map = XGetModifierMapping(m_display);
    if (!map)
        return;
    // A key can stand for several modifiers; each is released once. Caps Lock and Num Lock are
    // left alone: they are locks, and their state does not come from a held key.
    std::bitset<256> released;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            const KeyCode code = map->modifiermap[modifier * map->max_keypermod + i];
            const bool down = keys[code / 8] & (1 << (code % 8));
            if (code == 0 || !down || released[code] || isLockKey(XkbKeycodeToKeysym(m_display, code, 0, 0)))
                continue;
            XTestFakeKeyEvent(m_display, code, False, CurrentTime);
            released[code] = true;
        }
    }
    XFreeModifiermap(map);
}

} // namespace morvale::platform
