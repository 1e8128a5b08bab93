#pragma once

// Stand-ins for sessions where Morvale has no way to send keys or take a global shortcut (a Wayland
// desktop without the protocols or portals, Qt's offscreen platform): they say so and do nothing.

#include "global_shortcut.h"
#include "key_injector.h"

namespace morvale::platform {

class UnavailableKeyInjector final : public KeyInjector {
public:
    bool isAvailable() const override { return false; }
    void requestAccess() override {}
    void sendPaste() override {}
};

class UnavailableGlobalShortcut final : public GlobalShortcut {
public:
    bool canWork() const override { return false; }
    bool grab(std::function<void()>) override { return false; }
    void release() override {}
};

} // namespace morvale::platform
