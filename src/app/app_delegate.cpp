#include "app_delegate.h"

#include "app/hot_key.h"
#include "capture/capture_manager.h"
#include "capture/pasteboard.h"
#include "core/config.h"
#include "core/dispatch.h"
#include "core/preferences.h"
#include "platform/single_instance.h"
#include "platform/system_log.h"
#include "setup/relocator.h"
#include "status_item.h"
#include "tray_presenter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QUrl>

namespace morvale {

namespace {

constexpr std::chrono::milliseconds kFlashDuration{1200};

const QString& kCopied = kCopiedWord;
const QString& kTableCopied = kTableCopiedWord;
const QString& kReadingTable = kReadingTableWord;
const QString& kOcrFailed = kOcrFailedWord;
const QString& kNoText = kNoTextWord;
const QString& kNoTable = kNoTableWord;

AppDelegate::Environment defaultEnvironment() {
    AppDelegate::Environment environment;
    environment.captureRegion = [] { return CaptureManager::captureInteractiveRegion(); };
    // Answers false, showing nothing, for a copy that runs from where it belongs.
    environment.relocationGuard = [] { return Relocator::runGuardIfNeeded(); };
    return environment;
}

} // namespace

AppDelegate::AppDelegate() : AppDelegate(defaultEnvironment()) {}

AppDelegate::AppDelegate(Environment environment) : m_environment(std::move(environment)) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    // One copy per user: a second one leaves before showing anything and tells the first nothing.
    m_instance = std::make_unique<platform::SingleInstance>(Config::applicationId);
    if (!m_instance->acquire()) {
        // ... except for a capture asked for on the command line, which the first copy carries out.
        if (m_launchRequest && !sendCaptureRequest(*m_launchRequest))
            platform::logLine(QStringLiteral("Morvale: the running copy did not take the capture request"));
        QCoreApplication::quit();
        return;
    }
    if (m_environment.relocationGuard())
        return;

    // No taskbar entry: Morvale has no main window, only the tray item and the windows it opens.
    statusItem = new StatusItem(this);
    if (m_environment.showTray)
        m_tray = new TrayPresenter(statusItem, this);
    updateStatusItemAppearance();
    rebuildMenu();

    // Cut, Copy, Paste and Select All work in Morvale's own text fields through the widgets' standard
    // key bindings, so no hidden Edit menu is needed to carry them.

    QPointer<AppDelegate> weak(this);
    HotKey::shared().registerHotKey([weak] {
        // Posted even though this already runs on the main thread: a capture never starts inside the
        // key event's handler.
        if (weak)
            weak->postCapture(CaptureRequest::text, false);
    });
    // The hot key outlives this object, but its grab goes through the application's display
    // connection: give the combination back while that connection is still open.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] { HotKey::shared().unregister(); });
    // Requests over the bus come with their capture already marked as under way.
    m_requests =
        new CaptureRequestService([this](CaptureRequest request) { postCapture(request, true); }, this);
    m_requests->listen();
    if (m_launchRequest)
        postCapture(*std::exchange(m_launchRequest, std::nullopt), false);

    startUpdateChecks();
    showOnboardingIfNeeded();
    autoFetchModelIfNeeded();
}

// ---------------------------------------------------------------- captures

void AppDelegate::postCapture(CaptureRequest request, bool begun) {
    if (!begun && m_requests && !m_requests->tryBeginCapture())
        return; // one is under way: its selection is about to open
    QPointer<AppDelegate> weak(this);
    dispatch::mainAsync([weak, request] {
        if (!weak)
            return;
        if (request == CaptureRequest::table)
            weak->captureTableFlow();
        else
            weak->captureFlow();
    });
}

// While the selection is open, capture requests over the bus are answered and dropped.
QImage AppDelegate::selectRegion() {
    if (m_requests)
        m_requests->beginCapture();
    const QImage image = m_environment.captureRegion();
    if (m_requests)
        m_requests->endCapture();
    return image;
}

void AppDelegate::captureFlow() {
    const QImage image = selectRegion();
    if (image.isNull())
        return;
    const bool cleanup = useCleanup();
    QPointer<AppDelegate> weak(this);
    OCRService::recognizeText(image, cleanup, [weak, cleanup](CaptureResult outcome) {
        // Always through the main queue, also when the outcome arrives on the main thread itself.
        dispatch::mainAsync([weak, cleanup, outcome = std::move(outcome)] {
            if (weak)
                weak->finishTextCapture(outcome, cleanup);
        });
    });
}

void AppDelegate::finishTextCapture(const CaptureResult& outcome, bool cleanup) {
    if (!outcome.ok()) {
        flashStatus(kOcrFailed);
        platform::logLine(QStringLiteral("Tavrin OCR error: ") + outcome.error().description);
        return;
    }
    const QString text = trimmedCapture(outcome.value());
    if (text.isEmpty()) {
        flashStatus(kNoText);
        return;
    }
    if (cleanup) {
        runCleanup(text);
        return;
    }
    finishCapture(text, kCopied);
}

void AppDelegate::captureTableFlow() {
    const QImage image = selectRegion();
    if (image.isNull())
        return;
    setPersistentStatus(kReadingTable);
    QPointer<AppDelegate> weak(this);
    OCRService::recognizeTable(image, [weak](CaptureResult outcome) {
        dispatch::mainAsync([weak, outcome = std::move(outcome)] {
            if (weak)
                weak->finishTableCapture(outcome);
        });
    });
}

void AppDelegate::finishTableCapture(const CaptureResult& outcome) {
    if (!outcome.ok()) {
        flashStatus(kOcrFailed);
        platform::logLine(QStringLiteral("Tavrin table OCR error: ") + outcome.error().description);
        return;
    }
    const QString text = trimmedCapture(outcome.value());
    if (text.isEmpty()) {
        flashStatus(kNoTable);
        return;
    }
    finishCapture(text, kTableCopied);
}

void AppDelegate::finishCapture(const QString& text, const QString& status) {
    // The paste waits for the text to be on the clipboard; so does the word that says it is there.
    QPointer<AppDelegate> weak(this);
    Pasteboard::copy(text, [weak, status] {
        if (!weak)
            return;
        if (Preferences::boolValue(Preferences::autoPasteKey) && Pasteboard::hasAccessibilityPermission())
            Pasteboard::paste();
        weak->flashStatus(status);
    });
}

// ---------------------------------------------------------------- status item

void AppDelegate::updateStatusItemAppearance() {
    if (!statusItem || !statusItem->hasButton())
        return;
    statusItem->setLook(restingLook(availableUpdate.has_value()));
}

void AppDelegate::showWord(const QString& word) {
    ++statusToken;
    statusItem->setLook(wordLook(word));
}

void AppDelegate::flashStatus(const QString& word) {
    if (!statusItem || !statusItem->hasButton())
        return;
    showWord(word);
    const qint64 token = statusToken;
    QPointer<AppDelegate> weak(this);
    dispatch::mainAfter(kFlashDuration, [weak, token] {
        // A newer word since this one cancels this reset.
        if (weak && weak->statusToken == token)
            weak->updateStatusItemAppearance();
    });
}

void AppDelegate::setPersistentStatus(const QString& word) {
    if (!statusItem || !statusItem->hasButton())
        return;
    showWord(word);
}

// ---------------------------------------------------------------- menu

namespace {

// Qt takes the shortcut of a menu's row only while the menu hangs from something shown (a menu bar);
// the tray's menu hangs from nothing, so its rows' shortcuts are matched here while it is open.
class MenuRowShortcuts : public QObject {
public:
    explicit MenuRowShortcuts(QMenu* menu) : QObject(menu), m_menu(menu) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* action : m_menu->actions()) {
            if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed) {
                m_menu->close();
                action->trigger();
                return true;
            }
        }
        return false;
    }

private:
    QMenu* m_menu;
};

} // namespace

void AppDelegate::rebuildMenu() {
    if (!statusItem)
        return;
    MenuState state;
    if (availableUpdate)
        state.updateVersion = availableUpdate->version;
    state.downloadProgress = aiDownloadProgress;
    state.autoPasteOn = Preferences::boolValue(Preferences::autoPasteKey);
    state.aiCleanupOn = Preferences::boolValue(Preferences::aiCleanupKey);
    state.captureShortcutText =
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_7).toString(QKeySequence::NativeText);
    fillCodeCleanupState(state);
    fillSetupState(state);
    m_menuRows = statusMenuRows(state);

    auto menu = std::make_unique<QMenu>();
    menu->setToolTipsVisible(true);
    menu->installEventFilter(new MenuRowShortcuts(menu.get()));
    for (const MenuRow& row : m_menuRows) {
        if (row.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(row.title);
        action->setCheckable(row.checkable);
        action->setChecked(row.checked);
        action->setToolTip(row.toolTip);
        if (!row.keyEquivalent.isEmpty())
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + row.keyEquivalent.toUpper()));
        const MenuAction what = row.action;
        if (row.targetsDelegate) {
            // Queued, so that the menu is gone from the screen before a capture freezes it.
            connect(
                action, &QAction::triggered, this, [this, what] { perform(what); }, Qt::QueuedConnection);
        } else {
            connect(action, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }
    statusItem->setMenu(std::move(menu));
}

void AppDelegate::perform(MenuAction action) {
    switch (action) {
    case MenuAction::captureFlow:
        captureFlow();
        break;
    case MenuAction::captureTableFlow:
        captureTableFlow();
        break;
    case MenuAction::toggleAutoPaste:
        toggleAutoPaste();
        break;
    case MenuAction::openWebsite:
        openWebsite();
        break;
    case MenuAction::terminate:
        QCoreApplication::quit();
        break;
    case MenuAction::openUpdate:
        openUpdate();
        break;
    case MenuAction::toggleAICleanup:
        toggleAICleanup();
        break;
    case MenuAction::cancelAIDownload:
        cancelAIDownload();
        break;
    case MenuAction::showOnboarding:
        showOnboarding();
        break;
    case MenuAction::showScreenRecordingNeeded:
        showScreenRecordingNeeded();
        break;
    case MenuAction::none:
        break;
    }
}

void AppDelegate::toggleAutoPaste() {
    const bool on = !Preferences::boolValue(Preferences::autoPasteKey);
    if (on && !Pasteboard::hasAccessibilityPermission())
        Pasteboard::requestAccessibilityPermission();
    Preferences::setBool(Preferences::autoPasteKey, on);
    if (on)
        Preferences::setBool(Preferences::aiCleanupKey, false);
    rebuildMenu();
}

void AppDelegate::openWebsite() {
    const QUrl url(Config::websiteURL(), QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        QDesktopServices::openUrl(url);
}

} // namespace morvale
