#pragma once

// The platform services Morvale uses, chosen once at start-up for the session it runs in. Tests
// install doubles in their place.

#include "clipboard.h"
#include "global_shortcut.h"
#include "key_injector.h"

#include <QString>

#include <memory>

namespace morvale::platform {

struct Services {
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<KeyInjector> keyInjector;
    std::shared_ptr<GlobalShortcut> globalShortcut;
};

// The services in use. Before install() is called the first call picks the backends for this
// session (X11 when Qt runs on xcb, Wayland when on wayland), logging which it took or that none can work.
Services& services();
void install(Services replacement);

// A fresh set of the backends for this session, as services() picks them, without logging. Where
// the choice depends on what the session offers (Wayland), description receives the log line.
Services sessionServices(QString* description = nullptr);

} // namespace morvale::platform
