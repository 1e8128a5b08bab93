#include "hot_key.h"

#include "platform/services.h"

namespace morvale {

HotKey& HotKey::shared() {
    static HotKey instance;
    return instance;
}

void HotKey::registerHotKey(std::function<void()> onPressed) {
    m_onPressed = std::move(onPressed);
    if (m_registration)
        return;
    auto shortcut = platform::services().globalShortcut;
    if (shortcut && shortcut->grab(&HotKey::handlePress))
        m_registration = std::move(shortcut);
}

void HotKey::unregister() {
    if (m_registration)
        m_registration->release();
    m_registration = nullptr;
}

void HotKey::handlePress() {
    // Whatever is stored at the moment of the press; a press before any callback does nothing.
    auto onPressed = shared().m_onPressed;
    if (onPressed)
        onPressed();
}

} // namespace morvale
