// The capture commands and status words of the application delegate, with the platform, the screen
// grab and the recogniser replaced by doubles.

#include "app/app_delegate.h"
#include "app/hot_key.h"
#include "app/status_item.h"
#include "capture/pasteboard.h"
#include "capture/text_recognizer.h"
#include "core/preferences.h"
#include "platform/system_log.h"

#include "support/event_loop.h"
#include "support/fake_platform.h"
#include "support/observations.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <future>

#include <gtest/gtest.h>

using namespace morvale;
using morvale::testing::observation;
using morvale::testing::waitUntil;

namespace {

// Hands back whatever outcome holds at the moment of the call and ignores the picture and the
// request. A test therefore sets outcome before it starts a capture, and only whether the grabbed
// image is null matters, not what it shows.
class ScriptedRecognizer : public TextRecognizer {
public:
    Result<QList<TextObservation>> perform(const QImage&, const RecognitionRequest&) override {
        return outcome;
    }
    // A success with nothing in it, so a test that scripts no reading gets an empty result and not
    // an error.
    Result<QList<TextObservation>> outcome = QList<TextObservation>{};
};

class Delegate : public ::testing::Test {
protected:
    // The order matters: settings path, environment and preferences come first, then the doubles,
    // the recogniser and the log observer, and the delegate last, because its launch already uses
    // them. A failed ASSERT here keeps the test body from running, so the bodies can use
    // settingsDir and statusItem without checking them again.
    void SetUp() override {
        ASSERT_TRUE(settingsDir.isValid());
        // setPath affects only QSettings objects created afterwards, so it has to come before the
        // first use of Preferences.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        qputenv("XDG_RUNTIME_DIR", settingsDir.path().toLocal8Bit());
        // Nothing leaves the machine (update check, model download), and the welcome window counts
        // as seen.
        qputenv("MORVALE_WEBSITE_URL", "http://127.0.0.1:9");
        qputenv("MORVALE_MODEL_BASE_URL", "http://127.0.0.1:9");
        qputenv("XDG_DATA_HOME", settingsDir.path().toLocal8Bit());
        Preferences::setBool(Preferences::onboardedKey, true);
        Preferences::setBool(Preferences::aiAutoFetchKey, true);
        fakes = morvale::testing::installFakePlatform();
        HotKey::shared().unregister(); // registered on the previous test's doubles
        OCRService::setRecognizer(recognizer);
        platform::setLogObserver([this](const QString& line) { logged << line; });

        AppDelegate::Environment environment;
        // The lambda reads the member at each grab, not at launch, so a test can still replace
        // grabbed before it starts a capture.
        environment.captureRegion = [this] { return grabbed; };
        environment.relocationGuard = [] { return false; };
        environment.showTray = false;
        delegate = std::make_unique<AppDelegate>(environment);
        delegate->applicationDidFinishLaunching();
        ASSERT_NE(delegate->statusItem, nullptr);
        // A known text lets a test tell an untouched clipboard from an emptied one. Setting it is
        // itself recorded in calls, hence the clear right after.
        fakes.clipboard->setText(QStringLiteral("before"));
        fakes.clipboard->calls.clear();
        logged.clear(); // what the launch said (e.g. that no session bus is there) is not the tests' concern
    }
    // The log observer captures this fixture and the recogniser is set for the whole program, so
    // both are taken back before the fixture goes away.
    void TearDown() override {
        platform::setLogObserver(nullptr);
        OCRService::setRecognizer(nullptr);
    }

    void recognise(QList<TextObservation> observations) { recognizer->outcome = std::move(observations); }
    QString title() const { return delegate->statusItem->look().title; }
    // Compares the whole look with the one for no known update; a test that sets an update has to
    // compare with restingLook(true) instead.
    bool resting() const { return delegate->statusItem->look() == restingLook(false); }
    // Lets queued work and worker threads finish.
    void settle(int milliseconds = 300) {
        // The condition never holds, so waitUntil uses up the full time instead of returning
        // early.
        waitUntil([] { return false; }, milliseconds);
    }

    QTemporaryDir settingsDir;
    morvale::testing::FakePlatform fakes;
    std::shared_ptr<ScriptedRecognizer> recognizer = std::make_shared<ScriptedRecognizer>();
    QStringList logged;
    // Non-null, which makes a grab count as a capture. The pixels stay unset because the scripted
    // recogniser does not look at them.
    QImage grabbed{40, 20, QImage::Format_RGB32};
    // Declared last so that it is destroyed first, while the doubles, the log list and the image
    // its callbacks use still exist.
    std::unique_ptr<AppDelegate> delegate;
};

// The leading spaces of the first observation and the paragraph separator ending the second are
// dropped, and the two are joined by one line feed. Auto-paste is not switched on here, so the
// text reaches the clipboard without a paste, and a success logs nothing.
TEST_F(Delegate, TextCaptureCopiesTheTrimmedTextAndFlashesCopied) {
    recognise({observation("  two words", 0, 0.8), observation("second line\u2029", 0, 0.2)});
    delegate->captureFlow();
    ASSERT_TRUE(waitUntil([&] { return title() == QStringLiteral("Copied \u2713"); }));
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("two words\nsecond line"));
    EXPECT_EQ(fakes.keyInjector->pastes, 0);
    EXPECT_TRUE(logged.isEmpty());
}

// A null image, as after a cancelled selection, ends both flows early. The recogniser has text
// ready so that a flow running on by mistake would change the clipboard, and a token still at 0
// shows that no status word was set even briefly.
TEST_F(Delegate, NothingHappensWithoutACapture) {
    grabbed = QImage();
    recognise({observation("text", 0, 0.5)});
    delegate->captureFlow();
    delegate->captureTableFlow();
    settle();
    EXPECT_TRUE(resting());
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("before"));
    EXPECT_EQ(delegate->statusToken, 0);
}

// Errors give the same word in both flows but a log line of their own; an empty reading gives a
// word for each flow and no log line. Text made only of white space counts as empty, since nothing
// is left of it after trimming.
TEST_F(Delegate, FailuresBecomeStatusWordsAndLeaveTheClipboardAlone) {
    const struct {
        bool table;
        Result<QList<TextObservation>> outcome;
        QString word;
        QString log;
    } cases[] = {
        {false, Error{"engine", 1, "broken"}, "OCR failed", "Tavrin OCR error: broken"},
        {true, Error{"engine", 1, "broken"}, "OCR failed", "Tavrin table OCR error: broken"},
        {false, QList<TextObservation>{observation(" \n\t ", 0, 0.5)}, "No text found", ""},
        {true, QList<TextObservation>{}, "No table found", ""},
    };
    for (const auto& c : cases) {
        // Each case is compared with its own log lines only.
        logged.clear();
        recognizer->outcome = c.outcome;
        c.table ? delegate->captureTableFlow() : delegate->captureFlow();
        ASSERT_TRUE(waitUntil([&] { return title() == c.word; })) << c.word.toStdString();
        // Gives a late log line or clipboard write time to turn up before the checks that expect
        // none.
        settle(100);
        // An empty log text means no line at all; a list holding one empty string would not equal
        // an empty list.
        EXPECT_EQ(logged, c.log.isEmpty() ? QStringList() : QStringList{c.log});
        EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("before"));
    }
}

// The waiting word is checked without running the event loop, so captureTableFlow has to set it
// before it returns. The larger last number is the higher row: a and b at 0.9 form the header and
// c at 0.8 the row below. Nothing lies under b, so that row is filled up with an empty cell to
// keep two columns.
TEST_F(Delegate, TableCaptureShowsReadingTableThenCopiesMarkdown) {
    recognise({morvale::testing::centred("a", 0.2, 0.9), morvale::testing::centred("b", 0.7, 0.9),
               morvale::testing::centred("c", 0.2, 0.8)});
    delegate->captureTableFlow();
    EXPECT_EQ(title(), QStringLiteral("Reading table\u2026"));
    ASSERT_TRUE(waitUntil([&] { return title() == QStringLiteral("Table copied \u2713"); }));
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("| a | b |\n| --- | --- |\n| c |  |"));
}

TEST_F(Delegate, AutoPastePastesOnlyWithTrustAndBeforeTheWordIsShown) {
    recognise({observation("text", 0, 0.5)});
    Preferences::setBool(Preferences::autoPasteKey, true);
    // Stays at -1 until the word appears, then holds the number of pastes made by that moment. A
    // value of 1 proves the paste came first; 0 would mean the word was shown too early.
    int pastesWhenWordShown = -1;
    QObject::connect(delegate->statusItem, &StatusItem::lookChanged, [&] {
        if (title() == QStringLiteral("Copied \u2713"))
            pastesWhenWordShown = fakes.keyInjector->pastes;
    });
    delegate->captureFlow();
    ASSERT_TRUE(waitUntil([&] { return pastesWhenWordShown >= 0; }));
    EXPECT_EQ(pastesWhenWordShown, 1);

    // Lets the first flash run out; otherwise the wait below would be met by the old word before
    // the second capture had done anything.
    settle(1300);
    // Without access to the key injector the capture still copies and reports success, and the
    // paste count stays at 1.
    fakes.keyInjector->available = false;
    delegate->captureFlow();
    ASSERT_TRUE(waitUntil([&] { return title() == QStringLiteral("Copied \u2713"); }));
    EXPECT_EQ(fakes.keyInjector->pastes, 1);
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("text"));
}

// wl-copy, and the wait until the compositor offers its text, can take a second: the main thread
// (tray, menu, D-Bus) must not wait with it, and the paste and the word must wait for it.
TEST_F(Delegate, AClipboardThatRunsProgramsIsChangedOffTheMainThreadAndInOrder) {
    fakes.clipboard->offMainThread = true;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Written on the thread that changes the clipboard and read on the main thread, so it must be
    // atomic.
    std::atomic<bool> onMainThread{false};
    // The hook takes its own copy of the shared future, as each thread waiting on one should. It
    // stays installed for the later changes too, but once the promise is fulfilled the wait
    // returns at once.
    fakes.clipboard->whileChanging = [&, released] {
        onMainThread = QThread::currentThread() == qApp->thread();
        released.wait_for(std::chrono::seconds(5)); // not forever, should it run on this thread
    };
    recognise({observation("text", 0, 0.5)});
    Preferences::setBool(Preferences::autoPasteKey, true);
    delegate->captureFlow();
    // The copy is held up: the main thread runs on, nothing is pasted and no word is shown yet.
    settle(300);
    EXPECT_TRUE(resting());
    EXPECT_EQ(fakes.keyInjector->pastes, 0);
    release.set_value();
    ASSERT_TRUE(waitUntil([&] { return title() == QStringLiteral("Copied \u2713"); }));
    EXPECT_FALSE(onMainThread);
    EXPECT_EQ(fakes.keyInjector->pastes, 1);
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("text"));

    // A clear asked for after a copy happens after it.
    Pasteboard::copy(QStringLiteral("second"));
    Pasteboard::clear();
    // Three calls are the captured text, the second copy and the clear. Both Pasteboard calls
    // above may return before their work is done, so the order can be checked only after all three
    // have arrived.
    ASSERT_TRUE(waitUntil([&] { return fakes.clipboard->calls.size() == 3; }));
    EXPECT_EQ(fakes.clipboard->calls,
              (QStringList{QStringLiteral("setText:text"), QStringLiteral("setText:second"),
                           QStringLiteral("clear")}));
}

// The delegate is destroyed right after the capture starts, with its reading still to be
// delivered. The result must be dropped: the clipboard keeps its text and no callback may touch
// the destroyed object.
TEST_F(Delegate, CallbacksDoNothingOnceTheDelegateIsGone) {
    recognizer->outcome = QList<TextObservation>{observation("late", 0, 0.5)};
    delegate->captureFlow();
    delegate.reset();
    settle();
    EXPECT_EQ(fakes.clipboard->text(), QStringLiteral("before"));
}

// The second word comes 1 s after the first and is still there at 1.4 s, when the first reset is
// already due; only its own reset brings back the resting look. A persistent word cancels a
// pending reset in the same way and has none itself, so it outlasts the 1.5 s wait.
TEST_F(Delegate, ANewerWordCancelsTheResetOfAnOlderFlash) {
    delegate->flashStatus(QStringLiteral("first"));
    settle(1000);
    delegate->flashStatus(QStringLiteral("second"));
    settle(400); // 1.4 s after the first: its reset must not have acted
    EXPECT_EQ(title(), QStringLiteral("second"));
    ASSERT_TRUE(waitUntil([&] { return resting(); }, 2000));

    delegate->flashStatus(QStringLiteral("flash"));
    delegate->setPersistentStatus(QStringLiteral("Reading table\u2026"));
    settle(1500);
    EXPECT_EQ(title(), QStringLiteral("Reading table\u2026"));
}

TEST_F(Delegate, WithAnUpdateKnownAFlashHidesAndThenRestoresIt) {
    delegate->availableUpdate = UpdateInfo{QStringLiteral("2.0"), QStringLiteral("https://example.org"), {}};
    // Setting availableUpdate alone does not change the item; this call works out the look again.
    delegate->updateStatusItemAppearance();
    EXPECT_EQ(delegate->statusItem->look(), restingLook(true));
    EXPECT_EQ(delegate->statusItem->look().title, QStringLiteral(" Update"));
    delegate->flashStatus(QStringLiteral("Copied \u2713"));
    EXPECT_EQ(delegate->statusItem->look(), wordLook(QStringLiteral("Copied \u2713")));
    EXPECT_TRUE(delegate->statusItem->look().image.isEmpty());
    // The reset goes back to the look for a known update, not to the plain one, so a flash does
    // not lose the notice.
    ASSERT_TRUE(waitUntil([&] { return delegate->statusItem->look() == restingLook(true); }, 2000));
}

// Both calls return before they count a new word, which is why the token is still 0.
TEST_F(Delegate, WithoutAButtonStatusWordsDoNothing) {
    delegate->statusItem->removeButton();
    delegate->flashStatus(QStringLiteral("x"));
    delegate->setPersistentStatus(QStringLiteral("y"));
    EXPECT_EQ(delegate->statusToken, 0);
}

TEST_F(Delegate, HotKeyPressPostsATextCapture) {
    recognise({observation("from the hot key", 0, 0.5)});
    int grabs = 0;
    // The launch in SetUp has already taken the combination.
    ASSERT_TRUE(fakes.globalShortcut->isGrabbed());
    // The press posts the capture: nothing is grabbed inside the key handler itself.
    delegate.reset();
    AppDelegate::Environment environment;
    environment.captureRegion = [&] {
        ++grabs;
        return grabbed;
    };
    environment.relocationGuard = [] { return false; };
    environment.showTray = false;
    // A fresh launch registers the hot key again (the old delegate is gone, so its lock is free).
    delegate = std::make_unique<AppDelegate>(environment);
    delegate->applicationDidFinishLaunching();
    fakes.globalShortcut->press();
    // Checked before the event loop runs again: a grab made directly in the key handler would
    // already be counted here.
    EXPECT_EQ(grabs, 0);
    ASSERT_TRUE(waitUntil([&] { return fakes.clipboard->text() == QStringLiteral("from the hot key"); }));
    EXPECT_EQ(grabs, 1);
}

// Auto-paste and code cleanup exclude each other, so switching the first on clears the second. The
// preference is stored even though access is missing, and access is asked for once. The menu rows
// are built anew for each check, so they follow the stored value.
TEST_F(Delegate, ToggleAutoPasteSwitchesOffCodeCleanupAndAsksForTrust) {
    Preferences::setBool(Preferences::aiCleanupKey, true);
    fakes.keyInjector->available = false;
    delegate->toggleAutoPaste();
    EXPECT_TRUE(Preferences::boolValue(Preferences::autoPasteKey));
    EXPECT_FALSE(Preferences::boolValue(Preferences::aiCleanupKey));
    EXPECT_EQ(fakes.keyInjector->accessRequests, 1);
    const auto autoPasteRow = [&] {
        for (const MenuRow& row : delegate->menuRows())
            if (row.action == MenuAction::toggleAutoPaste)
                return row;
        return MenuRow{};
    };
    EXPECT_TRUE(autoPasteRow().checked);
    delegate->toggleAutoPaste();
    EXPECT_FALSE(Preferences::boolValue(Preferences::autoPasteKey));
    EXPECT_FALSE(autoPasteRow().checked);
}

// The fixture's delegate is already running with the same runtime directory, so this launch stops
// before it creates a status item or calls the relocation guard. The guard notes that it was
// reached and would return true.
TEST_F(Delegate, ASecondCopyQuitsBeforeShowingAnything) {
    AppDelegate::Environment environment;
    environment.captureRegion = [] { return QImage(); };
    bool guardReached = false;
    environment.relocationGuard = [&] { return guardReached = true; };
    environment.showTray = false;
    AppDelegate second(environment);
    second.applicationDidFinishLaunching();
    EXPECT_EQ(second.statusItem, nullptr);
    EXPECT_FALSE(guardReached);
}

} // namespace
