// The application delegate's side of the on-device code cleanup: the cleanup step of the text capture,
// the "Optimize for code" switch with the model download it may need, and the one automatic download
// at start-up.

#include "app_delegate.h"

#include "ai/ai_model_manager.h"
#include "ai/alert.h"
#include "ai/code_ai.h"
#include "capture/pasteboard.h"
#include "core/preferences.h"

#include <cmath>

namespace morvale {

namespace {

const QString kCleaningUp = QStringLiteral("Cleaning up\u2026");
const QString kReady = QStringLiteral("Ready \u2713");

const Alert::Content kDownloadOffer{
    QStringLiteral("Download the on-device AI model?"),
    QStringLiteral(
        "AI cleanup rewrites each capture into clean code: fixing quotes, rejoining wrapped lines, "
        "restoring dropped brackets.\n\nIt runs entirely on this computer. The one-time download takes "
        "about 2-3 minutes; nothing about your captures is ever sent anywhere."),
    {QStringLiteral("Download"), QStringLiteral("Not now")},
};

int wholePercent(double fraction) {
    return int(std::trunc(fraction * 100));
}

} // namespace

// ---------------------------------------------------------------- the cleanup step

bool AppDelegate::useCleanup() const {
    return Preferences::boolValue(Preferences::aiCleanupKey) && AIModelManager::shared().isDownloaded() &&
           CodeAI::runtimeAvailable();
}

void AppDelegate::runCleanup(const QString& trimmed) {
    // Nothing stale can be pasted while the model runs.
    Pasteboard::clear();
    setPersistentStatus(kCleaningUp);
    QPointer<AppDelegate> weak(this);
    CodeAI::cleanup(trimmed, [weak, trimmed](std::optional<QString> cleaned) {
        if (!weak)
            return;
        weak->finishCapture(cleaned ? *cleaned : trimmed, kReady);
    });
}

// ---------------------------------------------------------------- menu

void AppDelegate::fillCodeCleanupState(MenuState& state) const {
    state.offersCodeCleanup = true;
    state.modelPresent = AIModelManager::shared().isDownloaded();
}

void AppDelegate::toggleAICleanup() {
    if (Preferences::boolValue(Preferences::aiCleanupKey)) {
        Preferences::setBool(Preferences::aiCleanupKey, false);
        rebuildMenu();
        return;
    }
    if (AIModelManager::shared().isDownloaded()) {
        Preferences::setBool(Preferences::aiCleanupKey, true);
        Preferences::setBool(Preferences::autoPasteKey, false);
        rebuildMenu();
        return;
    }
    if (Alert::run(kDownloadOffer) == Alert::firstButton)
        startModelDownload(true);
}

void AppDelegate::cancelAIDownload() {
    AIModelManager::shared().cancel();
    aiDownloadProgress.reset();
    rebuildMenu();
}

// ---------------------------------------------------------------- model download

void AppDelegate::startModelDownload(bool thenEnable) {
    ModelStore& store = AIModelManager::shared();
    if (store.isDownloading())
        return;
    aiDownloadProgress = 0.0;
    rebuildMenu();

    QPointer<AppDelegate> weak(this);
    store.startDownload(
        [weak](double fraction) {
            if (!weak)
                return;
            const int before = weak->aiDownloadProgress ? wholePercent(*weak->aiDownloadProgress) : -1;
            weak->aiDownloadProgress = fraction;
            // The store reports far more often than the row can change.
            if (wholePercent(fraction) != before)
                weak->rebuildMenu();
        },
        [weak, thenEnable](const DownloadResult& result) {
            if (!weak)
                return;
            weak->aiDownloadProgress.reset();
            if (result.ok()) {
                if (thenEnable) {
                    Preferences::setBool(Preferences::aiCleanupKey, true);
                    Preferences::setBool(Preferences::autoPasteKey, false);
                }
            } else if (thenEnable && !isDownloadCancelled(result.error())) {
                weak->showAIDownloadError(result.error());
            }
            // The alert may have run the event loop for a long time; the delegate may be gone since.
            if (weak)
                weak->rebuildMenu();
        });
}

void AppDelegate::showAIDownloadError(const Error& error) {
    Alert::run({QStringLiteral("Couldn't download the AI model"), error.description, {QStringLiteral("OK")}});
}

void AppDelegate::autoFetchModelIfNeeded() {
    ModelStore& store = AIModelManager::shared();
    if (!CodeAI::runtimeAvailable() || store.isDownloaded() || store.isDownloading() ||
        Preferences::boolValue(Preferences::aiAutoFetchKey))
        return;
    // Written before the download starts: one that fails or is cancelled is not tried again by itself.
    Preferences::setBool(Preferences::aiAutoFetchKey, true);
    startModelDownload(false);
}

} // namespace morvale
