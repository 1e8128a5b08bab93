#include "x11_global_shortcut.h"

#include "x11_connection.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace morvale::platform {

namespace {

constexpr std::uint16_t hotKeyModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
// Modifiers a press may carry besides Control and Shift: Caps Lock and Num Lock.
constexpr std::array<std::uint16_t, 4> lockCombinations = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                           XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr std::uint16_t modifiersThatCount = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                                             XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

} // namespace

X11GlobalShortcut::X11GlobalShortcut() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    Display* display = x11::display();
    m_connection = x11::qtConnection();
    if (!display || !m_connection)
        return;
    m_root = DefaultRootWindow(display);
    // The key in the 7 position of the current layout, whatever it types with Shift.
    m_keycode = XKeysymToKeycode(display, XK_7);
}

X11GlobalShortcut::~X11GlobalShortcut() {
    release();
}

bool X11GlobalShortcut::canWork() const {
    return m_connection && m_root && m_keycode;
}

bool X11GlobalShortcut::grab(std::function<void()> onPressed) {
    if (!canWork())
        return false;
    if (m_grabbed) {
        m_onPressed = std::move(onPressed);
        return true;
    }
    // Checked requests: a refusal comes back here as an error value instead of going through Qt's
    // event queue, where it would be printed as an X error.
    std::array<xcb_void_cookie_t, lockCombinations.size()> cookies;
    for (std::size_t i = 0; i < lockCombinations.size(); ++i)
        cookies[i] = xcb_grab_key_checked(m_connection, 0, m_root, hotKeyModifiers | lockCombinations[i],
                                          m_keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    std::array<bool, lockCombinations.size()> refused{};
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookies[i])) {
            refused[i] = true;
            std::free(error);
        }
    }
    // The plain combination decides; the lock variants are a convenience and may be held elsewhere.
    if (refused[0]) {
        ungrabAll();
        return false;
    }
    m_onPressed = std::move(onPressed);
    m_grabbed = true;
    m_held = false;
    m_lastRelease = 0;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

void X11GlobalShortcut::release() {
    if (!m_grabbed)
        return;
    if (auto* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    ungrabAll();
    m_grabbed = false;
    m_held = false;
    m_onPressed = nullptr;
}

void X11GlobalShortcut::ungrabAll() {
    // Ungrabbing only ever removes this client's own grabs.
    for (std::uint16_t locks : lockCombinations)
        xcb_ungrab_key(m_connection, m_keycode, m_root, hotKeyModifiers | locks);
    xcb_flush(m_connection);
}

bool X11GlobalShortcut::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release events share one layout.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->detail != m_keycode || key->event != m_root)
        return false;
    if (type == XCB_KEY_RELEASE) {
        m_held = false;
        m_lastRelease = key->time;
        return true;
    }
    if ((key->state & modifiersThatCount) != hotKeyModifiers)
        return false;
    // A held key comes back as a release and a press with one timestamp (or, where the client asked
    // for detectable auto-repeat, as presses without releases); neither is a new press.
    const bool repeat = m_held || (m_lastRelease != 0 && key->time == m_lastRelease);
    m_held = true;
    if (!repeat && m_onPressed) {
        // A copy: the callback may grab again or release.
        auto onPressed = m_onPressed;
        onPressed();
    }
    return true;
}

} // namespace morvale::platform
