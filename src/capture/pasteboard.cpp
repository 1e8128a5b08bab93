#include "pasteboard.h"

#include "platform/services.h"

namespace morvale::Pasteboard {

void copy(const QString& text) {
    platform::services().clipboard->setText(text);
}

void clear() {
    platform::services().clipboard->clear();
}

void paste() {
    platform::services().keyInjector->sendPaste();
}

bool hasAccessibilityPermission() {
    return platform::services().keyInjector->isAvailable();
}

void requestAccessibilityPermission() {
    platform::services().keyInjector->requestAccess();
}

} // namespace morvale::Pasteboard
