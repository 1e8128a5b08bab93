// The delegate's side of the code cleanup: the cleanup step of a text capture, the "Optimize for code"
// switch with its download offer, progress, cancel and failure alert, and the one automatic download
// at start-up. The platform, the recogniser, the model store and the alerts are doubles; the
// completion tool is a small script.

#include "app/app_delegate.h"
#include "app/hot_key.h"
#include "app/status_item.h"
#include "capture/text_recognizer.h"
#include "core/preferences.h"

#include "ai/alert.h"
#include "ai/code_ai.h"

#include "ai_doubles.h"
#include "support/event_loop.h"
#include "support/fake_platform.h"
#include "support/observations.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace morvale;
using morvale::testing::waitUntil;

namespace {

// The titles that end a capture tell the two paths apart: a capture that took the cleanup step
// ends on kReady, even when the tool failed, and one that skipped it ends on kCopied.
const QString kReady = QStringLiteral("Ready \u2713");
const QString kCopied = QStringLiteral("Copied \u2713");
const QString kCleaningUp = QStringLiteral("Cleaning up\u2026");

// Answers every request with the same single line and notes how it was asked. The recognised text
// is "x - 1" once trimmed, while the scripted tool prints "x = 1", so the clipboard shows which of
// the two was used.
class RecordingRecognizer : public TextRecognizer {
public:
    Result<QList<TextObservation>> perform(const QImage&, const RecognitionRequest& request) override {
        // The lock covers only this side. The tests clear and read the list without it, so they
        // may do that only before a capture starts or after its last title has appeared.
        std::lock_guard lock(mutex);
        // Stored the other way round: true means that language correction was off for this
        // request.
        literal << !request.usesLanguageCorrection;
        return QList<TextObservation>{morvale::testing::observation(QStringLiteral("  x - 1  "), 0, 0.5)};
    }
    std::mutex mutex;
    QList<bool> literal;
};

// Most doubles go in through process-wide setters, so what SetUp installs has to be taken out
// again in TearDown, or the next test would reach objects of a fixture that no longer exists.
class CleanupFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsDir.isValid() && resources.isValid() && logs.isValid());
        // Has to come before the first preference is written below, so that user settings in INI
        // format go to this test's own temporary folder and not to the real one.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        qputenv("XDG_RUNTIME_DIR", settingsDir.path().toLocal8Bit());
        fakes = morvale::testing::installFakePlatform();
        // The hot key object is shared by the whole process, so a registration left by an earlier
        // test would otherwise carry over.
        HotKey::shared().unregister();
        OCRService::setRecognizer(recognizer);
        AIModelManager::setSharedForTesting(&store);
        CodeAI::setResourceDirectoryForTesting(resources.path());
        // Each alert is answered at once with the value of answer, so no test waits for a click.
        // The lambda reads it at the time of the alert, so a test can change it after SetUp.
        Alert::setResponderForTesting([this](const Alert::Content& content) {
            alerts << content;
            return answer;
        });
        // The automatic download has its own tests; here it was tried long ago. No welcome window.
        Preferences::setBool(Preferences::aiAutoFetchKey, true);
        Preferences::setBool(Preferences::onboardedKey, true);
        // Comes last because launching reads the preferences and uses the doubles set up above.
        launch();
    }
    void TearDown() override {
        // The delegate goes first, while the doubles it works with are still in place. Only then
        // are the shared hooks cleared, before the fixture's members are destroyed.
        delegate.reset();
        Alert::setResponderForTesting(nullptr);
        CodeAI::setResourceDirectoryForTesting({});
        AIModelManager::setSharedForTesting(nullptr);
        OCRService::setRecognizer(nullptr);
    }

    void launch() {
        // The old delegate is destroyed before the new one is built, so a relaunch within a test
        // never has two of them alive.
        delegate.reset();
        AppDelegate::Environment environment;
        // Stands in for the user dragging out a region. The pixels are left unset, which does not
        // matter because the recogniser above ignores the image.
        environment.captureRegion = [] { return QImage(40, 20, QImage::Format_RGB32); };
        environment.relocationGuard = [] { return false; };
        environment.showTray = false;
        delegate = std::make_unique<AppDelegate>(environment);
        delegate->applicationDidFinishLaunching();
        // A failed assertion here leaves only launch(), not the test that called it.
        ASSERT_NE(delegate->statusItem, nullptr);
        // Connected after launching has finished, so rebuilds leaves out menu changes made during
        // the launch. A relaunch does not set the count back to zero, which is why tests compare
        // differences or start from a fresh fixture.
        QObject::connect(delegate->statusItem, &StatusItem::menuChanged, [this] { ++rebuilds; });
    }
    void installTool(const QString& body) {
        morvale::testing::installFakeTool(resources.path(), logs.path(), body);
    }
    QString title() const { return delegate->statusItem->look().title; }
    bool pref(const QString& key) const { return Preferences::boolValue(key); }
    // The condition never comes true, so this waits out the whole time. It gives late callbacks a
    // chance to arrive before a test claims that nothing more happened.
    void settle(int milliseconds = 200) {
        waitUntil([] { return false; }, milliseconds);
    }

    // The "Optimize for code" row, or the download line in its place, as the menu shows it now.
    const MenuRow* cleanupRow() const {
        // The two actions take turns in the same place in the menu, so finding either one finds
        // the row. The result is null when the menu has neither.
        for (const MenuRow& row : delegate->menuRows())
            if (row.action == MenuAction::toggleAICleanup || row.action == MenuAction::cancelAIDownload)
                return &row;
        return nullptr;
    }

    QTemporaryDir settingsDir;
    QTemporaryDir resources;
    QTemporaryDir logs;
    morvale::testing::FakePlatform fakes;
    // Shared with OCRService, so the tests can still look into it after handing it over.
    std::shared_ptr<RecordingRecognizer> recognizer = std::make_shared<RecordingRecognizer>();
    morvale::testing::FakeModelStore store;
    QList<Alert::Content> alerts;
    // The first button is "Download" in the offer, so by default a test accepts it.
    int answer = Alert::firstButton;
    int rebuilds = 0;
    // Members are destroyed in reverse order, so as the last one declared it would still go before
    // the doubles above.
    std::unique_ptr<AppDelegate> delegate;
};

// ---------------------------------------------------------------- the cleanup step

TEST_F(CleanupFlow, TheCleanupRunsOnlyWhenSwitchedOnWithModelAndTool) {
    // The first case has all three conditions and each of the others lacks exactly one, so a
    // condition that is no longer checked makes its own case fail.
    const struct {
        const char* name;
        bool switchedOn;
        bool model;
        bool tool;
        bool cleaned;
    } cases[] = {
        {"all there", true, true, true, true},
        {"switched off", false, true, true, false},
        {"no model", true, false, true, false},
        {"no tool", true, true, false, false},
    };
    for (const auto& c : cases) {
        // The cases share one resource folder. Without this, "no tool" would find the script
        // installed for the case before it.
        QFile::remove(resources.path() + QStringLiteral("/llm/llama-completion"));
        if (c.tool)
            installTool(QStringLiteral("printf 'x = 1\\n [end of text]\\n\\n'"));
        store.downloaded = c.model;
        Preferences::setBool(Preferences::aiCleanupKey, c.switchedOn);
        recognizer->literal.clear();
        // A marker that neither path produces, so whatever is found afterwards was put there by
        // this capture.
        fakes.clipboard->setText(QStringLiteral("before"));

        delegate->captureFlow();
        const QString word = c.cleaned ? kReady : kCopied;
        ASSERT_TRUE(waitUntil([&] { return title() == word; }, 20000)) << c.name;
        // Exactly one request per capture, with language correction off only when a cleanup
        // follows. With the switch on but no model or tool, the recogniser is asked in the
        // ordinary way.
        EXPECT_EQ(recognizer->literal, QList<bool>{c.cleaned}) << c.name;
        EXPECT_EQ(fakes.clipboard->text(), c.cleaned ? QStringLiteral("x = 1") : QStringLiteral("x - 1"))
            << c.name;
        // Waits for the title to go away again. The last three cases all end on kCopied, so the
        // next wait would otherwise be met by the title of the capture before it.
        ASSERT_TRUE(waitUntil([&] { return delegate->statusItem->look() == restingLook(false); }, 3000));
    }
}

TEST_F(CleanupFlow, TheClipboardIsEmptyWhileCleaningAndAFailedRunKeepsTheRecognisedText) {
    installTool(QStringLiteral("exit 1"));
    store.downloaded = true;
    Preferences::setBool(Preferences::aiCleanupKey, true);
    fakes.clipboard->setText(QStringLiteral("before"));
    // Stays without a value if the cleaning title never appears, so the check below fails in that
    // case too, not only when the clipboard still held text.
    std::optional<QString> clipboardWhileCleaning;
    // The clipboard is read at the moment the look changes, because a short cleanup could begin
    // and end between two polls.
    QObject::connect(delegate->statusItem, &StatusItem::lookChanged, [&] {
        if (title() == kCleaningUp)
            clipboardWhileCleaning = fakes.clipboard->text();
    });

    delegate->captureFlow();
    ASSERT_TRUE(waitUntil([&] { return title() == kReady; }, 20000));
    EXPECT_EQ(clipboardWhileCleaning, QString());
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("x - 1"));
}

// ---------------------------------------------------------------- "Optimize for code"

TEST_F(CleanupFlow, WithTheModelPresentTheSwitchFlipsWithoutAnAlert) {
    store.downloaded = true;
    // Switched on first so that the exclusion can be seen: turning cleanup on turns automatic
    // pasting off, while turning cleanup off leaves it alone.
    Preferences::setBool(Preferences::autoPasteKey, true);

    delegate->toggleAICleanup();
    EXPECT_TRUE(pref(Preferences::aiCleanupKey));
    EXPECT_FALSE(pref(Preferences::autoPasteKey));
    EXPECT_EQ(rebuilds, 1);

    Preferences::setBool(Preferences::autoPasteKey, true); // switched on again meanwhile
    delegate->toggleAICleanup();
    EXPECT_FALSE(pref(Preferences::aiCleanupKey));
    EXPECT_TRUE(pref(Preferences::autoPasteKey));
    EXPECT_EQ(rebuilds, 2);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(store.starts, 0);
}

TEST_F(CleanupFlow, SwitchedOnWithoutTheModelTheSwitchGoesOffInsteadOfOffering) {
    // The model is missing here, as it would be if its file had gone after the switch was set.
    // Switching off must not depend on the model being there.
    Preferences::setBool(Preferences::aiCleanupKey, true);
    delegate->toggleAICleanup();
    EXPECT_FALSE(pref(Preferences::aiCleanupKey));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(store.starts, 0);
}

TEST_F(CleanupFlow, WithoutTheModelTheSwitchOffersTheDownloadAndNotNowChangesNothing) {
    // The second button, "Not now".
    answer = Alert::firstButton + 1;
    delegate->toggleAICleanup();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, QStringLiteral("Download the on-device AI model?"));
    EXPECT_EQ(alerts[0].informativeText,
              QStringLiteral(
                  "AI cleanup rewrites each capture into clean code: fixing quotes, rejoining wrapped "
                  "lines, restoring dropped brackets.\n\nIt runs entirely on this computer. The one-time "
                  "download takes about 2-3 minutes; nothing about your captures is ever sent anywhere."));
    EXPECT_EQ(alerts[0].buttons, (QStringList{"Download", "Not now"}));
    EXPECT_EQ(store.starts, 0);
    // Nothing the menu shows has changed, so it is not rebuilt.
    EXPECT_EQ(rebuilds, 0);
    EXPECT_FALSE(pref(Preferences::aiCleanupKey));
    EXPECT_FALSE(delegate->aiDownloadProgress);
}

TEST_F(CleanupFlow, ARequestedDownloadRedrawsOnWholePercentsAndSwitchesOnWhenDone) {
    Preferences::setBool(Preferences::autoPasteKey, true);
    delegate->toggleAICleanup();
    ASSERT_EQ(store.starts, 1);
    // Progress is set to zero as soon as the download starts, before the first report, so the menu
    // has a line to show at once. No value at all means that no download is running.
    EXPECT_EQ(delegate->aiDownloadProgress, 0.0);
    EXPECT_EQ(rebuilds, 1);

    // The menu is rebuilt only when the whole percent, rounded down, changes. From 0 at the start,
    // 0.004 is still 0, 0.015 gives 1, 0.019 stays at 1, 0.5 gives 50, 0.999 gives 99 and 1.0
    // gives 100, and a second 1.0 changes nothing.
    const struct {
        double fraction;
        bool redraws;
    } reports[] = {{0.004, false}, {0.015, true}, {0.019, false}, {0.5, true},
                   {0.999, true},  {1.0, true},   {1.0, false}};
    for (const auto& report : reports) {
        const int before = rebuilds;
        store.report(report.fraction);
        // The exact fraction is kept for every report, including those that do not redraw.
        EXPECT_EQ(delegate->aiDownloadProgress, report.fraction);
        EXPECT_EQ(rebuilds - before, report.redraws ? 1 : 0) << report.fraction;
    }

    // The model is in place before the outcome is delivered, so both agree by the time the
    // delegate handles it.
    store.downloaded = true;
    store.finish(std::monostate{});
    ASSERT_TRUE(waitUntil([&] { return !delegate->aiDownloadProgress; }));
    EXPECT_TRUE(pref(Preferences::aiCleanupKey));
    // Switching on after a download excludes automatic pasting just as switching on by hand does.
    EXPECT_FALSE(pref(Preferences::autoPasteKey));
    EXPECT_EQ(alerts.size(), 1); // the offer only
}

TEST_F(CleanupFlow, TheMenuShowsTheDownloadLineAndThenTheCheckedSwitch) {
    // Stops the test here, since the lines below use the row without checking it. The row is
    // looked up again after each step because the menu's contents change.
    ASSERT_NE(cleanupRow(), nullptr);
    EXPECT_EQ(cleanupRow()->title, QStringLiteral("Optimize for code"));
    EXPECT_FALSE(cleanupRow()->checked);
    EXPECT_TRUE(cleanupRow()->toolTip.contains(QStringLiteral("Downloads the model the first time")));

    delegate->toggleAICleanup();
    EXPECT_EQ(cleanupRow()->title, QStringLiteral("Downloading AI model\u2026 0%"));
    EXPECT_EQ(cleanupRow()->action, MenuAction::cancelAIDownload);
    // Rounding down keeps 100% for the finished file: 0.999 still reads 99%.
    store.report(0.999);
    EXPECT_EQ(cleanupRow()->title, QStringLiteral("Downloading AI model\u2026 99%"));
    store.report(1.0);
    EXPECT_EQ(cleanupRow()->title, QStringLiteral("Downloading AI model\u2026 100%"));

    store.downloaded = true;
    store.finish(std::monostate{});
    ASSERT_TRUE(waitUntil([&] { return !delegate->aiDownloadProgress; }));
    EXPECT_EQ(cleanupRow()->title, QStringLiteral("Optimize for code"));
    EXPECT_TRUE(cleanupRow()->checked);
    EXPECT_EQ(cleanupRow()->toolTip,
              QStringLiteral("Cleans up each capture with on-device AI. Runs entirely on this computer."));
}

TEST_F(CleanupFlow, OnlyAFailedRequestedDownloadIsReported) {
    // An alert needs both a download the user asked for and an error other than a cancel. The last
    // case repeats the first error without a request, so only who asked makes the difference.
    const struct {
        const char* name;
        bool requested;
        Error error;
        bool alert;
    } cases[] = {
        {"requested, HTTP 404", true, AIModelError::badResponse(404), true},
        {"requested, too small", true, AIModelError::tooSmall(500000000), true},
        {"requested, network", true, Error{"QNetworkReply", 2, "Connection closed"}, true},
        {"requested, cancelled", true, downloadCancelledError(), false},
        {"at start-up, HTTP 404", false, AIModelError::badResponse(404), false},
    };
    for (const auto& c : cases) {
        alerts.clear();
        if (c.requested)
            delegate->toggleAICleanup();
        else
            delegate->startModelDownload(false);
        ASSERT_TRUE(store.downloading) << c.name;
        store.finish(c.error);
        // Both sides have to be finished, because a download that still counts as running would
        // keep the next case from starting its own.
        ASSERT_TRUE(waitUntil([&] { return !store.downloading && !delegate->aiDownloadProgress; })) << c.name;
        // Time for an alert that should not come. Without it, the count below could be taken too
        // early and pass.
        settle(50);

        // The download offer, when the user asked, and then the failure alert, when there is one.
        EXPECT_EQ(alerts.size(), int(c.requested) + int(c.alert)) << c.name;
        // The size check above does not stop the test, so this keeps last() from being called on
        // an empty list.
        if (c.alert && !alerts.isEmpty()) {
            EXPECT_EQ(alerts.last(),
                      (Alert::Content{"Couldn't download the AI model", c.error.description, {"OK"}}))
                << c.name;
        }
        EXPECT_FALSE(pref(Preferences::aiCleanupKey)) << c.name;
    }
    EXPECT_EQ(AIModelError::badResponse(404).description, QStringLiteral("Download failed (HTTP 404)."));
    EXPECT_EQ(AIModelError::tooSmall(500000000).description,
              QStringLiteral("Downloaded file looks incomplete (500000000 bytes)."));
}

TEST_F(CleanupFlow, AStartUpDownloadThatSucceedsSwitchesNothingOn) {
    // False marks a download that nobody asked for, so its success leaves the switch as it was.
    delegate->startModelDownload(false);
    store.downloaded = true;
    store.finish(std::monostate{});
    ASSERT_TRUE(waitUntil([&] { return !delegate->aiDownloadProgress; }));
    EXPECT_FALSE(pref(Preferences::aiCleanupKey));
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(CleanupFlow, CancellingFromTheMenuShowsNoAlert) {
    delegate->toggleAICleanup();
    store.report(0.3);
    // Taken after the report, which may itself have redrawn the menu.
    const int before = rebuilds;
    // The progress is cleared and the menu redrawn at once, without waiting for the store. Its
    // outcome comes later through the event loop and redraws once more.
    delegate->cancelAIDownload();
    EXPECT_EQ(store.cancels, 1);
    EXPECT_FALSE(delegate->aiDownloadProgress);
    EXPECT_EQ(rebuilds, before + 1);
    ASSERT_TRUE(waitUntil([&] { return rebuilds == before + 2; })); // again when the outcome arrives
    EXPECT_FALSE(delegate->aiDownloadProgress);
    EXPECT_EQ(alerts.size(), 1); // the offer only
    EXPECT_FALSE(pref(Preferences::aiCleanupKey));
}

TEST_F(CleanupFlow, NoSecondDownloadStartsWhileOneRuns) {
    // The store is busy but this delegate has no progress of its own. Both ways of starting are
    // turned away, and the delegate does not take over the running download.
    store.downloading = true;
    delegate->toggleAICleanup();
    delegate->startModelDownload(false);
    EXPECT_EQ(store.starts, 0);
    EXPECT_EQ(rebuilds, 0);
    EXPECT_FALSE(delegate->aiDownloadProgress);
}

TEST_F(CleanupFlow, ReportsForADelegateThatIsGoneAreDropped) {
    delegate->toggleAICleanup();
    // The store still has the callbacks of the download that was just requested. Calling them now
    // must neither touch the destroyed delegate nor show a failure alert, which would be the
    // second one.
    delegate.reset();
    store.report(0.5);
    store.finish(AIModelError::badResponse(500));
    settle();
    EXPECT_EQ(alerts.size(), 1); // the offer only
}

TEST_F(CleanupFlow, TheAutomaticDownloadIsTriedOncePerUser) {
    // Only the first case meets every condition: a tool, no model, no running download and no
    // earlier try. Each of the others breaks one of them.
    const struct {
        const char* name;
        bool tool;
        bool model;
        bool downloading;
        bool triedBefore;
        bool starts;
    } cases[] = {
        {"first launch", true, false, false, false, true},
        {"tried before", true, false, false, true, false},
        {"no tool", false, false, false, false, false},
        {"model there", true, true, false, false, false},
        {"download running", true, false, true, false, false},
    };
    for (const auto& c : cases) {
        QFile::remove(resources.path() + QStringLiteral("/llm/llama-completion"));
        if (c.tool)
            installTool(QStringLiteral("exit 0"));
        store.downloaded = c.model;
        store.downloading = c.downloading;
        store.starts = 0;
        // Set before launching, because the decision is made while the application starts.
        Preferences::setBool(Preferences::aiAutoFetchKey, c.triedBefore);
        launch();

        EXPECT_EQ(store.starts, c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(delegate->aiDownloadProgress.has_value(), c.starts) << c.name;
        // The try is recorded only when a download really starts. A launch without the tool, for
        // instance, leaves the preference off, so a later launch can still try.
        EXPECT_EQ(pref(Preferences::aiAutoFetchKey), c.triedBefore || c.starts) << c.name;
        // Only a download begun by this launch has an outcome to deliver. It fails here, to show
        // that the user hears nothing of that either.
        if (c.starts) {
            store.finish(AIModelError::badResponse(404));
            ASSERT_TRUE(waitUntil([&] { return !delegate->aiDownloadProgress; })) << c.name;
        }
        EXPECT_TRUE(alerts.isEmpty()) << c.name;
        store.downloading = false;
    }
}

} // namespace
