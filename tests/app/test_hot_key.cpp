/*
 * Registers, presses and releases the one shared HotKey on a fake global shortcut, and checks
 * which callback runs and whether the combination is held. The fake's press() plays the user, and
 * takenElsewhere plays another program that owns the combination. The callbacks refer to local
 * variables of their test, so the shared object must not keep one after the test ends.
 */
#include "app/hot_key.h"
#include "platform/system_log.h"

#include "support/fake_platform.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace morvale;
using morvale::testing::FakePlatform;
using morvale::testing::installFakePlatform;

namespace {

// HotKey::shared() lives for the whole test program: every test starts from an unregistered state
// on fresh doubles.
class HotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        HotKey::shared().unregister();
        fakes = installFakePlatform();
        platform::setLogObserver([this](const QString& line) { logged << line; });
    }
    void TearDown() override {
        // Drops the test's callback while the doubles it was registered on are still there.
        HotKey::shared().unregister();
        platform::setLogObserver(nullptr);
    }

    FakePlatform fakes;
    QStringList logged;
};

TEST_F(HotKeyTest, EveryPressCallsTheStoredCallback) {
    int presses = 0;
    HotKey::shared().registerHotKey([&] { ++presses; });
    ASSERT_TRUE(fakes.globalShortcut->isGrabbed());

    fakes.globalShortcut->press();
    fakes.globalShortcut->press();
    EXPECT_EQ(presses, 2);
}

// The combination is taken even when there is nothing to call.
TEST_F(HotKeyTest, APressWithoutACallbackDoesNothing) {
    HotKey::shared().registerHotKey(nullptr);
    ASSERT_TRUE(fakes.globalShortcut->isGrabbed());
    fakes.globalShortcut->press(); // must not throw std::bad_function_call
}

// Only the newest callback runs; the two do not add up.
TEST_F(HotKeyTest, ASecondRegistrationReplacesTheCallbackAndKeepsTheGrab) {
    int first = 0, second = 0;
    HotKey::shared().registerHotKey([&] { ++first; });
    HotKey::shared().registerHotKey([&] { ++second; });

    fakes.globalShortcut->press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(fakes.globalShortcut->isGrabbed());
}

TEST_F(HotKeyTest, ACombinationHeldElsewhereIsGivenUpSilentlyAndCanBeTakenLater) {
    fakes.globalShortcut->takenElsewhere = true;
    int presses = 0;
    // The refusal shows only in isGrabbed(): nothing is logged, and the caller has to register
    // again to get the key.
    HotKey::shared().registerHotKey([&] { ++presses; });
    EXPECT_FALSE(fakes.globalShortcut->isGrabbed());
    EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();

    // The other program has let go: registering again takes it.
    fakes.globalShortcut->takenElsewhere = false;
    HotKey::shared().registerHotKey([&] { ++presses; });
    fakes.globalShortcut->press();
    EXPECT_EQ(presses, 1);
}

TEST_F(HotKeyTest, AfterUnregisterPressesStopAndRegisteringAgainWorks) {
    int presses = 0;
    HotKey::shared().registerHotKey([&] { ++presses; });
    HotKey::shared().unregister();
    EXPECT_FALSE(fakes.globalShortcut->isGrabbed());
    // The callback must not run after unregister, even if a press still arrives.
    fakes.globalShortcut->press();
    EXPECT_EQ(presses, 0);

    HotKey::shared().registerHotKey([&] { ++presses; });
    fakes.globalShortcut->press();
    EXPECT_EQ(presses, 1);
}

} // namespace
