#pragma once

// The X11 connection Morvale talks through: Qt's own when Qt runs on xcb, so that Xlib requests,
// xcb requests and the events Qt reads all travel on one client connection.

typedef struct _XDisplay Display;
struct xcb_connection_t;

namespace morvale::platform::x11 {

// Qt's xcb connection when the application runs on xcb; nullptr otherwise.
xcb_connection_t* qtConnection();

// Qt's Xlib display when the application runs on xcb; otherwise a display of our own opened once on
// $DISPLAY and kept until the process ends; nullptr when there is no X server to talk to.
Display* display();

} // namespace morvale::platform::x11
