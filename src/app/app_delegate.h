#pragma once

// The application delegate: lives for the whole run, owns the status item and the shell's state, and
// carries the capture commands and the menu actions.

#include "capture/ocr_service.h"
#include "capture_requests.h"
#include "setup/update_info.h"
#include "status_menu.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace morvale {

class StatusItem;
class TrayPresenter;

namespace platform {
class SingleInstance;
}

class AppDelegate : public QObject {
    Q_OBJECT
public:
    // What the delegate reaches outside itself, replaceable in tests.
    struct Environment {
        std::function<QImage()> captureRegion; // the interactive screen grab; a null image when none
        std::function<bool()> relocationGuard; // true when it takes charge of this launch
        bool showTray = true;                  // put the status item on the desktop's tray
    };

    AppDelegate();
    explicit AppDelegate(Environment environment);
    ~AppDelegate() override;

    // A capture asked for on the command line (`morvale --capture-text`): run once launched, or, when
    // another copy is running, handed to that copy before this one quits.
    void setLaunchRequest(std::optional<CaptureRequest> request) { m_launchRequest = request; }

    // Runs once, on the main thread, when the event loop has started.
    void applicationDidFinishLaunching();

    // Shell state.
    StatusItem* statusItem = nullptr;
    std::optional<UpdateInfo> availableUpdate;
    QTimer* updateTimer = nullptr;
    std::optional<double> aiDownloadProgress;
    qint64 statusToken = 0;

    // The rows of the menu installed last.
    const QList<MenuRow>& menuRows() const { return m_menuRows; }
    // Runs the action of a menu row as choosing it from the menu does.
    void perform(MenuAction action);

public slots:
    void captureFlow();
    void captureTableFlow();
    void toggleAutoPaste();
    void openWebsite();

    // On-device code cleanup: preferences, model download and the cleanup step (app_delegate_ai.cpp).
    void toggleAICleanup();
    void cancelAIDownload();
    void startModelDownload(bool thenEnable);
    void showAIDownloadError(const Error& error);

    // Setup and upkeep: permission guide, welcome window, update notice (app_delegate_setup.cpp).
    void showScreenRecordingNeeded();
    void showOnboarding();
    void openUpdate();

    void updateStatusItemAppearance();
    void flashStatus(const QString& word);
    void setPersistentStatus(const QString& word);
    void rebuildMenu();

private:
    void finishCapture(const QString& text, const QString& status);
    void finishTextCapture(const CaptureResult& outcome, bool useCleanup);
    void finishTableCapture(const CaptureResult& outcome);
    void showWord(const QString& word);
    // Starts the capture asked for, posted to the main queue like a hot key press.
    // `begun`: the capture is already marked as under way (a request over the bus); otherwise it is
    // marked here, and dropped when one already is.
    void postCapture(CaptureRequest request, bool begun);
    QImage selectRegion();

    // Code cleanup (app_delegate_ai.cpp): whether this capture goes through the model, the step that
    // runs it and ends the capture, the one automatic model download at start-up, and the menu state.
    bool useCleanup() const;
    void runCleanup(const QString& trimmed);
    void autoFetchModelIfNeeded();
    void fillCodeCleanupState(MenuState& state) const;

    // Setup (app_delegate_setup.cpp): the launch steps for updates and the welcome window, and the
    // menu state.
    void startUpdateChecks();
    void showOnboardingIfNeeded();
    void fillSetupState(MenuState& state) const;
    // One update check; a newer version found is announced on the main thread.
    void checkForUpdates();

    Environment m_environment;
    std::unique_ptr<platform::SingleInstance> m_instance;
    TrayPresenter* m_tray = nullptr;
    CaptureRequestService* m_requests = nullptr;
    std::optional<CaptureRequest> m_launchRequest;
    QList<MenuRow> m_menuRows;
};

} // namespace morvale
