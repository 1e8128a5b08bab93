// Another program on the desktop that holds Control+Shift+7 before Morvale starts: it grabs the
// combination on the root window, prints "held" once the server has granted the grab, then one
// "pressed" line per press it receives, until it is killed.

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("faults_key_holder: cannot open the display\n", stderr);
        return 1;
    }
    // A refusal would end the program through Xlib's error handler before "held" is printed.
    XGrabKey(display, XKeysymToKeycode(display, XK_7), ControlMask | ShiftMask, DefaultRootWindow(display),
             False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    std::puts("held");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress) {
            std::puts("pressed");
            std::fflush(stdout);
        }
    }
}
