#pragma once

// One system-wide key combination: Control+Shift and the key in the 7 position.

#include <functional>

namespace morvale::platform {

class GlobalShortcut {
public:
    virtual ~GlobalShortcut() = default;

    // Whether this backend can work in this session (e.g. an X11 display is there).
    virtual bool canWork() const = 0;
    // Takes the combination for the whole desktop; onPressed runs on the main thread at every press.
    // Returns false when it cannot be had (taken by another program, no display): nothing else happens.
    virtual bool grab(std::function<void()> onPressed) = 0;
    // Gives the combination back; presses no longer arrive.
    virtual void release() = 0;
};

} // namespace morvale::platform
