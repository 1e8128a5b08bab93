// The application delegate's side of the on-device code cleanup.

#include "app_delegate.h"

namespace morvale {

// Not built in yet: no capture goes through the model and the menu offers no cleanup row.
bool AppDelegate::useCleanup() const {
    return false;
}
void AppDelegate::runCleanup(const QString& trimmed) {
    finishCapture(trimmed, QStringLiteral("Copied \u2713"));
}
void AppDelegate::autoFetchModelIfNeeded() {}
void AppDelegate::fillCodeCleanupState(MenuState& state) const {
    state.offersCodeCleanup = false;
}
void AppDelegate::toggleAICleanup() {}
void AppDelegate::cancelAIDownload() {}
void AppDelegate::startModelDownload(bool) {}
void AppDelegate::showAIDownloadError(const Error&) {}

} // namespace morvale
