#pragma once

// Synthetic key presses delivered to whatever window has the keyboard focus.

namespace morvale::platform {

class KeyInjector {
public:
    virtual ~KeyInjector() = default;

    // Whether this backend can send synthetic key presses in this session.
    virtual bool isAvailable() const = 0;
    // Asks the desktop to let this program send synthetic input where it must ask; returns at once.
    virtual void requestAccess() = 0;
    // Types the paste shortcut (Control+V) into the focused window: key down then key up, with no
    // other modifier in effect, even one the user still holds.
    virtual void sendPaste() = 0;
};

} // namespace morvale::platform
