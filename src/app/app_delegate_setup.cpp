// The application delegate's side of setup and upkeep.

#include "app_delegate.h"

namespace morvale {

// Not built in yet: no update check, no welcome window, and the menu offers neither row.
void AppDelegate::startUpdateChecks() {}
void AppDelegate::showOnboardingIfNeeded() {}
void AppDelegate::fillSetupState(MenuState& state) const {
    state.offersOnboarding = false;
    state.offersPermissionHelp = false;
}
void AppDelegate::showScreenRecordingNeeded() {}
void AppDelegate::showOnboarding() {}
void AppDelegate::openUpdate() {}

} // namespace morvale
