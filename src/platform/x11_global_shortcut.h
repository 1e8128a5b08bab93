#pragma once

// Control+Shift+7 for the whole X11 desktop: a passive key grab on the root window, taken on Qt's own
// connection, so that the presses arrive through Qt's event loop on the main thread.

#include "global_shortcut.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>

typedef struct _XDisplay Display;
struct xcb_connection_t;

namespace morvale::platform {

class X11GlobalShortcut final : public GlobalShortcut, private QAbstractNativeEventFilter {
public:
    // Uses the connection of the running QGuiApplication; without one (not on xcb) it cannot work.
    X11GlobalShortcut();
    ~X11GlobalShortcut() override;

    bool canWork() const override;
    // Grabs Control+Shift+7, also with Caps Lock and Num Lock on. Returns false, without a message,
    // when another client already holds the combination.
    bool grab(std::function<void()> onPressed) override;
    void release() override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void ungrabAll();

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint8_t m_keycode = 0;
    std::function<void()> m_onPressed;
    bool m_grabbed = false;
    // Telling a held key's repeats from new presses.
    bool m_held = false;
    std::uint32_t m_lastRelease = 0;
};

} // namespace morvale::platform
