#pragma once

// Synthetic key presses through the XTEST extension of the X server.

#include "key_injector.h"

typedef struct _XDisplay Display;

namespace morvale::platform {

class X11KeyInjector final : public KeyInjector {
public:
    // The display is not owned and must outlive this object; nullptr leaves it unavailable.
    explicit X11KeyInjector(Display* display);

    // True when the X server offers XTEST (asked once, at construction).
    bool isAvailable() const override;
    // Nothing to ask for on X11: any client of the display may use XTEST.
    void requestAccess() override;
    // Releases the modifier keys still held down, then Control down, V down, V up, Control up.
    void sendPaste() override;

private:
    void releaseHeldModifiers();

    Display* m_display;
    bool m_available;
};

} // namespace morvale::platform
