// The X11 global shortcut driven by xdotool: which key combinations reach it, and what happens when
// another client holds the combination first.

#include "platform/x11_connection.h"
#include "platform/x11_global_shortcut.h"

#include "support/event_loop.h"
#include "x11_test_support.h"

#include <QLineEdit>
#include <QtGlobal>

#include <gtest/gtest.h>

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace morvale::platform;
using morvale::testing::runTool;
using morvale::testing::toolInstalled;
using morvale::testing::waitUntil;
using morvale::testing::XEventBarrier;

namespace {

const QString xdotool = QStringLiteral("xdotool");
const QString hotKey = QStringLiteral("ctrl+shift+7");

class X11HotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!toolInstalled(xdotool))
            GTEST_SKIP() << "xdotool is not installed";
        ASSERT_TRUE(shortcut.canWork());
    }
    void TearDown() override { shortcut.release(); }

    // Types the keys (xdotool key syntax, one combination per entry) and waits until this process has
    // handled the result.
    void type(const QStringList& keys) {
        if (keys.isEmpty())
            return;
        ASSERT_EQ(runTool(xdotool, QStringList{QStringLiteral("key")} + keys).exitCode, 0)
            << keys.join(' ').toStdString();
        ASSERT_TRUE(barrier.pass());
    }

    X11GlobalShortcut shortcut;
    XEventBarrier barrier;
    int presses = 0;
};

struct Combination {
    const char* name;
    const char* keys;
    const char* locks; // toggled on before, off after: "Caps_Lock", "Num_Lock" or both
    bool fires;
};

void PrintTo(const Combination& combination, std::ostream* out) {
    *out << combination.keys << ' ' << combination.locks;
}

class X11HotKeyCombinationTest : public X11HotKeyTest, public ::testing::WithParamInterface<Combination> {};

TEST_P(X11HotKeyCombinationTest, FiresOnlyForControlShift7) {
    ASSERT_TRUE(shortcut.grab([this] { ++presses; }));
    const QStringList locks = QString::fromLatin1(GetParam().locks).split(' ', Qt::SkipEmptyParts);
    type(locks);
    type({QString::fromLatin1(GetParam().keys)});
    type(locks);
    EXPECT_EQ(presses, GetParam().fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, X11HotKeyCombinationTest,
                         ::testing::Values(Combination{"ctrl_shift_7", "ctrl+shift+7", "", true},
                                           Combination{"with_Caps_Lock", "ctrl+shift+7", "Caps_Lock", true},
                                           Combination{"with_Num_Lock", "ctrl+shift+7", "Num_Lock", true},
                                           Combination{"with_both_locks", "ctrl+shift+7",
                                                       "Caps_Lock Num_Lock", true},
                                           Combination{"ctrl_7", "ctrl+7", "", false},
                                           Combination{"shift_7", "shift+7", "", false},
                                           Combination{"ctrl_alt_shift_7", "ctrl+alt+shift+7", "", false},
                                           Combination{"super_ctrl_shift_7", "super+ctrl+shift+7", "", false},
                                           Combination{"ctrl_shift_8", "ctrl+shift+8", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(X11HotKeyTest, EachPressCountsOnce) {
    ASSERT_TRUE(shortcut.grab([this] { ++presses; }));
    type({hotKey, hotKey, hotKey});
    EXPECT_EQ(presses, 3);
}

TEST_F(X11HotKeyTest, FiresWhileAWindowOfThisProgramHasTheFocus) {
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return edit.hasFocus(); }, 20000));
    ASSERT_TRUE(shortcut.grab([this] { ++presses; }));

    type({hotKey});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(edit.text().isEmpty()) << edit.text().toStdString();
}

TEST_F(X11HotKeyTest, AfterReleasePressesStopAndAGrabTakesItAgain) {
    ASSERT_TRUE(shortcut.grab([this] { ++presses; }));
    shortcut.release();
    type({hotKey});
    EXPECT_EQ(presses, 0);

    ASSERT_TRUE(shortcut.grab([this] { ++presses; }));
    type({hotKey});
    EXPECT_EQ(presses, 1);
}

// Counts the presses of a key that reach this program, before anyone else looks at them.
class KeyPressWatcher : private QAbstractNativeEventFilter {
public:
    explicit KeyPressWatcher(xcb_keycode_t keycode) : m_keycode(keycode) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~KeyPressWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    int presses = 0;

private:
    bool nativeEventFilter(const QByteArray& type, void* event, qintptr*) override {
        const auto* key = static_cast<const xcb_key_press_event_t*>(event);
        if (type == "xcb_generic_event_t" && (key->response_type & 0x7f) == XCB_KEY_PRESS &&
            key->detail == m_keycode)
            ++presses;
        return false;
    }

    xcb_keycode_t m_keycode;
};

TEST_F(X11HotKeyTest, AHeldKeyCountsAsOnePress) {
    ASSERT_TRUE(shortcut.grab([this] { ++presses; }));
    Display* display = x11::display();
    KeyPressWatcher watcher(XKeysymToKeycode(display, XK_7));

    ASSERT_EQ(runTool(xdotool, {QStringLiteral("keydown"), hotKey}).exitCode, 0);
    // The server repeats the held key as release-press pairs until it is let go.
    const bool repeated = waitUntil([&] { return watcher.presses >= 4; }, 20000);
    ASSERT_EQ(runTool(xdotool, {QStringLiteral("keyup"), hotKey}).exitCode, 0);
    ASSERT_TRUE(barrier.pass());
    ASSERT_TRUE(repeated) << "the X server did not repeat the held key";

    EXPECT_EQ(presses, 1);
}

QStringList messages;
void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    messages << message;
}

TEST_F(X11HotKeyTest, ACombinationHeldByAnotherClientIsRefusedQuietly) {
    // Another X client (a connection of its own) takes Control+Shift+7 first.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XGrabKey(other, XKeysymToKeycode(other, XK_7), ControlMask | ShiftMask, DefaultRootWindow(other), False,
             GrabModeAsync, GrabModeAsync);
    XSync(other, False);

    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    const bool grabbed = shortcut.grab([this] { ++presses; });
    barrier.pass(); // an X error reported the ordinary way would have been handled by now
    qInstallMessageHandler(previous);
    EXPECT_FALSE(grabbed);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // Once the other client is gone, the combination can be had.
    XCloseDisplay(other);
    ASSERT_TRUE(shortcut.grab([this] { ++presses; }));
    type({hotKey});
    EXPECT_EQ(presses, 1);
}

} // namespace
