// The application delegate's side of setup and upkeep: the screen capture permission guide, the
// welcome window and the update notice.

#include "app_delegate.h"

#include "core/config.h"
#include "core/dispatch.h"
#include "setup/activation.h"
#include "setup/onboarding_controller.h"
#include "setup/screen_recording.h"
#include "setup/setup_services.h"
#include "setup/update_checker.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace morvale {

namespace {

// Six hours between timed update checks.
constexpr std::chrono::seconds kUpdateInterval{21600};

} // namespace

void AppDelegate::fillSetupState(MenuState& state) const {
    state.offersOnboarding = true;
    state.offersPermissionHelp = true;
}

// ---------------------------------------------------------------- permission guide

void AppDelegate::showScreenRecordingNeeded() {
    // Asked before the alert is built, so that a prompt of the desktop's own comes first.
    ScreenRecording::requestPermission();

    const QString name = Config::productName;
    setup::AlertRequest alert;
    alert.messageText = QStringLiteral("Allow ") + name + QStringLiteral(" to capture your screen");
    // Shown where the desktop decides who may capture the screen (a Wayland desktop through its
    // portal); an X11 session lets every program read it, so the alert never comes there.
    alert.informativeText =
        QStringLiteral("Like every screenshot tool, ") + name +
        QStringLiteral(" needs your desktop's permission to read text on screen. This is a one-time "
                       "setup.\n\n1. Open Settings below, where your desktop offers them\n2. Allow ") +
        name + QStringLiteral(" to take screenshots\n3. Quit and reopen ") + name;
    alert.buttons = {QStringLiteral("Open Settings"), QStringLiteral("Later")};

    Activation::activateIgnoringOtherApps();
    if (setup::services().runAlert(alert) == setup::kFirstButton)
        ScreenRecording::openSettings();
}

// ---------------------------------------------------------------- welcome window

void AppDelegate::showOnboardingIfNeeded() {
    OnboardingController::shared().showIfNeeded();
}

void AppDelegate::showOnboarding() {
    OnboardingController::shared().present();
}

// ---------------------------------------------------------------- update check

void AppDelegate::startUpdateChecks() {
    checkForUpdates();

    updateTimer = new QTimer(this);
    updateTimer->setTimerType(Qt::VeryCoarseTimer);
    updateTimer->setInterval(kUpdateInterval);
    QPointer<AppDelegate> weak(this);
    connect(updateTimer, &QTimer::timeout, this, [weak] {
        if (weak)
            weak->checkForUpdates();
    });
    updateTimer->start();
}

void AppDelegate::checkForUpdates() {
    QPointer<AppDelegate> weak(this);
    UpdateChecker::check([weak](std::optional<UpdateInfo> result) {
        // Runs on the network thread: nothing of the delegate is touched here. Finding nothing leaves an
        // earlier announcement in place.
        if (!result)
            return;
        dispatch::mainAsync([weak, info = std::move(*result)] {
            if (!weak)
                return;
            weak->availableUpdate = info;
            weak->updateStatusItemAppearance();
            weak->rebuildMenu();
        });
    });
}

void AppDelegate::openUpdate() {
    if (!availableUpdate)
        return;
    // The feed names the page; only a web page is handed on to the browser.
    const QUrl url(availableUpdate->url, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return;
    setup::services().openUrl(url);
}

} // namespace morvale
