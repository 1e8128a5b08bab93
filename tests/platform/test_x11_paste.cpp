// XTest paste into a focused line edit of a real window, with and without modifier keys still held.

#include "platform/qt_clipboard.h"
#include "platform/x11_connection.h"
#include "platform/x11_key_injector.h"

#include "support/event_loop.h"
#include "x11_test_support.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <vector>

using namespace morvale::platform;
using morvale::testing::waitUntil;
using morvale::testing::XEventBarrier;

namespace {

// Remembers the modifiers that came with each V key press.
class RecordingLineEdit : public QLineEdit {
public:
    // Holds one entry per V press, so a paste that sends V twice shows up as a size of 2.
    std::vector<Qt::KeyboardModifiers> vPresses;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The key is matched whatever modifiers come with it, so a V sent while Shift is still
        // down is recorded too, as Control plus Shift.
        if (event->key() == Qt::Key_V)
            vPresses.push_back(event->modifiers());
        // The base class does the actual paste; without this call the text would never change.
        QLineEdit::keyPressEvent(event);
    }
};

struct HeldKeys {
    const char* name;
    std::vector<KeySym> keys;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// HeldKeys; otherwise failures would print the parameter as raw bytes.
void PrintTo(const HeldKeys& held, std::ostream* out) {
    *out << held.name;
}

class X11PasteTest : public ::testing::TestWithParam<HeldKeys> {
protected:
    void SetUp() override {
        display = x11::display();
        ASSERT_NE(display, nullptr);
        window.setWindowTitle(QStringLiteral("morvale paste target"));
        window.resize(300, 60);
        (new QVBoxLayout(&window))->addWidget(&edit);
        window.show();
        window.activateWindow();
        edit.setFocus();
        // XTest keys go to whatever window has the focus, so keys sent before this holds would
        // miss the line edit.
        ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow() && edit.hasFocus(); }, 20000))
            << "the window did not get the keyboard focus";
    }

    void TearDown() override {
        // The server keeps a faked key down until its release is sent, so a modifier would
        // otherwise stay held into the next case. TearDown also runs when an ASSERT has ended the
        // test body early.
        for (KeySym key : GetParam().keys)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
        XFlush(display);
        barrier.pass();
    }

    Display* display = nullptr;
    QWidget window;
    RecordingLineEdit edit;
    XEventBarrier barrier;
};

TEST_P(X11PasteTest, PastesTheClipboardWithControlOnly) {
    X11KeyInjector injector(display);
    ASSERT_TRUE(injector.isAvailable());
    QtClipboard clipboard;
    clipboard.setText(QStringLiteral("pasted by Morvale"));

    // The user still holds these, e.g. from the hot key.
    for (KeySym key : GetParam().keys)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    // Xlib buffers requests; unflushed, the key presses could reach the server after the barrier's
    // message.
    XFlush(display);
    ASSERT_TRUE(barrier.pass());

    injector.sendPaste();

    EXPECT_TRUE(waitUntil([&] { return edit.text() == QStringLiteral("pasted by Morvale"); }, 10000))
        << "line edit holds \"" << edit.text().toStdString() << '"';
    // Lets late key events arrive first, so that a second V press is counted below.
    ASSERT_TRUE(barrier.pass());
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(edit.vPresses.size(), 1u);
    EXPECT_EQ(edit.vPresses[0], Qt::KeyboardModifiers(Qt::ControlModifier));
}

// Left and right Shift have key codes of their own, so letting go of one does not release the
// other. The names end up in the test names, where only letters, digits and underscores are
// allowed.
INSTANTIATE_TEST_SUITE_P(Held, X11PasteTest,
                         ::testing::Values(HeldKeys{"nothing", {}}, HeldKeys{"Shift", {XK_Shift_L}},
                                           HeldKeys{"Control_Shift", {XK_Control_L, XK_Shift_L}},
                                           HeldKeys{"Alt", {XK_Alt_L}}, HeldKeys{"Super", {XK_Super_L}},
                                           HeldKeys{"right_Shift", {XK_Shift_R}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
