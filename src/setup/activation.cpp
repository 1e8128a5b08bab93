/*
 * Stores a process-wide policy and, independently of it, raises and activates the visible windows.
 */
#include "activation.h"

#include <QApplication>
#include <QWidget>

namespace morvale::Activation {

namespace {

Policy g_policy = Policy::accessory;

} // namespace

Policy policy() {
    return g_policy;
}

void setPolicy(Policy policy) {
    g_policy = policy;
}

void activateIgnoringOtherApps() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Popup (0x9) includes Window's bit (0x1), so the whole mask must match: dialogs (0x3)
        // pass, tool windows and tooltips do not.
        if (!window->isVisible() || (window->windowType() & Qt::Popup) == Qt::Popup)
            continue;
        window->raise();
        window->activateWindow();
    }
}

} // namespace morvale::Activation
