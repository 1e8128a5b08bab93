#include "screen_recording.h"

#include "setup_services.h"

#include <QUrl>

namespace morvale::ScreenRecording {

bool hasPermission() {
    return setup::services().screenCapturePreflight();
}

bool requestPermission() {
    return setup::services().screenCaptureRequest();
}

void openSettings() {
    const QUrl url(settingsAddress, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    // Handing an address nothing handles to the desktop would show an error of its own.
    if (!setup::services().canOpenScheme(url.scheme()))
        return;
    setup::services().openUrl(url);
}

} // namespace morvale::ScreenRecording
