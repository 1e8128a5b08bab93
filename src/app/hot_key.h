#pragma once

// The global hot key Control+Shift+7: one registration for the whole desktop and one stored callback,
// called on the main thread at every press.

#include <functional>
#include <memory>

namespace morvale {

namespace platform {
class GlobalShortcut;
}

class HotKey {
public:
    // Created on first use and kept for the whole run.
    static HotKey& shared();

    // Stores the callback and takes the combination. When another program holds it, nothing is
    // reported: the capture stays available from the menu.
    void registerHotKey(std::function<void()> onPressed);
    // Gives the combination back; presses no longer arrive. The callback stays stored.
    void unregister();

private:
    HotKey() = default;
    static void handlePress();

    std::shared_ptr<platform::GlobalShortcut> m_registration;
    std::function<void()> m_onPressed;
};

} // namespace morvale
