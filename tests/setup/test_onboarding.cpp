// The welcome window, read from its widget tree on the offscreen platform: what it shows and where,
// the button and its Return key, closing, and when start-up and "How it works…" show it.

#include "app/app_delegate.h"
#include "app/hot_key.h"
#include "core/preferences.h"
#include "setup/activation.h"
#include "setup/onboarding_controller.h"

#include "setup_doubles.h"
#include "support/event_loop.h"
#include "support/fake_platform.h"
#include "support/printers.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

// The doubles record an opened address as "open " plus its text, so this has to match to the
// letter.
const QString kSettings =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture");
const QString kStatus = QStringLiteral("Ready: press Ctrl+Shift+7 anywhere to capture text.");

// Each test gets a settings folder and doubles of its own, while the controller, its window and
// the activation policy belong to the whole process and are put back by SetUp.
class Onboarding : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsDir.isValid());
        // Has to come before anything opens the settings, because setPath does not affect
        // QSettings objects that already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        doubles = morvale::testing::installSetupDoubles();
        // The one window lives across tests: start each from a hidden window with nothing said.
        controller().window()->hide();
        controller().statusLabel()->clear();
        // Tests expect the regular policy once the window is shown; starting from accessory makes
        // that a real change.
        Activation::setPolicy(Activation::Policy::accessory);
    }

    static OnboardingController& controller() { return OnboardingController::shared(); }
    static QWidget* window() { return controller().window(); }
    // Searches all descendants by object name, so "privacy" is found inside "privacyBox" as well.
    // Gives null when no child has both the name and the type T.
    template <class T = QWidget> static T* view(const char* name) {
        return window()->findChild<T*>(QString::fromUtf8(name));
    }
    // Reads the stored preference itself instead of asking the controller.
    bool seen() const { return Preferences::boolValue(Preferences::onboardedKey); }

    QTemporaryDir settingsDir;
    std::shared_ptr<morvale::testing::SetupDoubles> doubles;
};

TEST_F(Onboarding, IsBuiltOnceAsAFixedFramelessWindow) {
    EXPECT_EQ(&OnboardingController::shared(), &controller());
    // Equal minimum and maximum sizes are what make the size fixed.
    EXPECT_EQ(window()->minimumSize(), QSize(460, 500));
    EXPECT_EQ(window()->maximumSize(), QSize(460, 500));
    EXPECT_TRUE(window()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window()->windowTitle().isEmpty());
    // Closing may only hide the window: the shared controller shows the same one again, which must
    // not have been deleted by then.
    EXPECT_FALSE(window()->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(controller().seenKey, QStringLiteral("tavrin.onboarded.v1"));
}

TEST_F(Onboarding, ViewsStandInTheirFramesAndLaterOnesAboveEarlierOnes) {
    // Qt measures from the top-left corner; the window is 500 high and the privacy box 140.
    const struct {
        const char* name;
        // Left, top, width and height within the window. Every frame is centred across the width
        // of 460: the icon by 203 + 54 + 203, the steps by 46 + 368 + 46.
        QRect frame;
    } views[] = {
        {"header", {0, 0, 460, 168}},         {"icon", {203, 32, 54, 54}},
        {"title", {30, 96, 400, 28}},         {"subtitle", {30, 128, 400, 22}},
        {"steps", {46, 180, 368, 76}},        {"privacyBox", {30, 268, 400, 140}},
        {"enableButton", {30, 414, 400, 40}}, {"status", {30, 462, 400, 18}},
    };
    QList<QObject*> order;
    for (const auto& v : views) {
        QWidget* widget = view(v.name);
        ASSERT_NE(widget, nullptr) << v.name;
        EXPECT_EQ(widget->parentWidget(), window()) << v.name;
        EXPECT_EQ(widget->geometry(), v.frame) << v.name;
        order << widget;
    }
    // children() lists sibling widgets from the bottom of the stack to the top. The order matters
    // because the header, from 0 to 168, covers the area of the icon, title and subtitle and would
    // hide them if it lay above.
    QList<QObject*> stacking;
    for (QObject* child : window()->children()) {
        // Children outside the table are passed over; only the order of the listed ones among
        // themselves counts.
        if (order.contains(child))
            stacking << child;
    }
    EXPECT_EQ(stacking, order);

    auto* privacy = view<QLabel>("privacy");
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->parentWidget(), view("privacyBox"));
    // Measured within the box, with even margins: 14 + 372 + 14 = 400 across and 10 + 120 + 10 =
    // 140 down.
    EXPECT_EQ(privacy->geometry(), QRect(14, 10, 372, 120));
}

TEST_F(Onboarding, LabelsCarryTheirTextsFontsColoursAndAlignment) {
    // Taken from the application's palette, so the expected colours follow the theme the test runs
    // under.
    const QColor label = QGuiApplication::palette().color(QPalette::WindowText);
    QColor translucentWhite(Qt::white);
    translucentWhite.setAlphaF(0.9);
    QColor secondary = label;
    secondary.setAlphaF(0.5);
    const struct {
        const char* name;
        QString text;
        int size;
        QFont::Weight weight;
        QColor colour;
        Qt::Alignment align;
    } labels[] = {
        {"title", "Welcome to Morvale", 21, QFont::Bold, Qt::white, Qt::AlignHCenter},
        {"subtitle", "Grab any text on your screen \u2014 in one keystroke.", 13, QFont::Normal,
         translucentWhite, Qt::AlignHCenter},
        {"steps",
         "1.   Press  Ctrl+Shift+7  anywhere \u2014 a video, PDF, or image\n2.   Drag a box around the text "
         "you "
         "want\n3.   It's on your clipboard. Paste with Ctrl+V.",
         13, QFont::Normal, label, Qt::AlignLeft},
        {"privacy",
         "Your desktop may ask once whether Morvale may take screenshots, but nothing is ever recorded "
         "\u2014 and no data or information leaves your device.\n\nMorvale has no servers: everything runs "
         "on this computer, so it works without internet and your data stays completely private.",
         12, QFont::Normal, label, Qt::AlignLeft},
        {"status", "", 11, QFont::Normal, secondary, Qt::AlignHCenter},
    };
    for (const auto& l : labels) {
        auto* widget = view<QLabel>(l.name);
        ASSERT_NE(widget, nullptr) << l.name;
        EXPECT_EQ(widget->text(), l.text) << l.name;
        // With automatic detection a label could take its text for rich text, which would swallow
        // the line breaks in the steps and the privacy note.
        EXPECT_EQ(widget->textFormat(), Qt::PlainText) << l.name;
        EXPECT_EQ(widget->font().pixelSize(), l.size) << l.name;
        EXPECT_EQ(widget->font().weight(), l.weight) << l.name;
        // rgba() compares 8 bits per channel, so finer rounding differences in QColor do not
        // matter. It includes alpha, which tells the dimmed colours from the full ones.
        EXPECT_EQ(widget->palette().color(QPalette::WindowText).rgba(), l.colour.rgba()) << l.name;
        // The mask drops the vertical part, which a QLabel sets by default and which would make a
        // plain comparison fail.
        EXPECT_EQ(widget->alignment() & Qt::AlignHorizontal_Mask, l.align) << l.name;
        EXPECT_TRUE(widget->wordWrap()) << l.name;
        // A filled background would paint over the header behind the title and subtitle.
        EXPECT_FALSE(widget->autoFillBackground()) << l.name;
    }
    // The other tests read the status through the controller, so that has to be the very label
    // shown in the window.
    EXPECT_EQ(controller().statusLabel(), view<QLabel>("status"));
}

TEST_F(Onboarding, IconIsAWhiteSymbolAndTheButtonIsReachedWithReturn) {
    auto* icon = view<QLabel>("icon");
    ASSERT_NE(icon, nullptr);
    const QImage image = icon->pixmap().toImage();
    ASSERT_FALSE(image.isNull());
    int drawn = 0, notWhite = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Transparent pixels and the soft edges of the symbol are left out; their colour says
            // little about the symbol's own.
            if (pixel.alpha() < 200)
                continue;
            ++drawn;
            // Adds 1 when at least one channel is under 250: (255, 255, 249) counts as not white,
            // (250, 250, 250) does not.
            notWhite += pixel.red() < 250 || pixel.green() < 250 || pixel.blue() < 250;
        }
    }
    // Without this a blank picture would pass the next check, as it has no pixel that could be
    // off-white.
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(notWhite, 0);
    EXPECT_TRUE(icon->accessibleDescription().isEmpty());

    auto* button = view<QPushButton>("enableButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Allow screen capture to get started"));
    EXPECT_EQ(button->font().pixelSize(), 14);
    EXPECT_EQ(button->font().weight(), QFont::Medium);
    // This is the main Return key; Enter on the keypad is Qt::Key_Enter, a different key to Qt.
    EXPECT_EQ(button->shortcut(), QKeySequence(Qt::Key_Return));
}

TEST_F(Onboarding, ReturnStartsThePermissionSetupAndTheWindowStays) {
    controller().present();
    // Qt matches a button's shortcut only in the active window, so a key sent sooner would do
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(window(), Qt::Key_Return);
    // The key presses the button as a click does, which lets it go a moment later.
    ASSERT_TRUE(morvale::testing::waitUntil([&] { return !doubles->events.isEmpty(); }));
    EXPECT_EQ(doubles->events, (QStringList{"request", "open " + kSettings}));
    EXPECT_TRUE(seen());
    EXPECT_EQ(controller().statusLabel()->text(), kStatus);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(Activation::policy(), Activation::Policy::regular);

    // Again: asked and opened again, the same words.
    QTest::mouseClick(view<QPushButton>("enableButton"), Qt::LeftButton);
    // The list was not cleared, so the first pair still stands in front. A mouse click runs the
    // handler before it returns, so no wait is needed here.
    EXPECT_EQ(doubles->events, (QStringList{"request", "open " + kSettings, "request", "open " + kSettings}));
    EXPECT_EQ(controller().statusLabel()->text(), kStatus);

    // Closed and shown again, it still says so.
    window()->close();
    controller().present();
    EXPECT_EQ(controller().statusLabel()->text(), kStatus);
}

// Where the desktop says no (a Wayland portal's question answered so), the window says what to do.
TEST_F(Onboarding, ARefusedRequestSaysWhatToAllow) {
    // The request double reads this when the button asks, so it has to be set before the click.
    doubles->captureAllowed = false;
    controller().present();
    QTest::mouseClick(view<QPushButton>("enableButton"), Qt::LeftButton);
    // A refusal still opens the settings page and still counts as seen; what differs is the status
    // text.
    EXPECT_EQ(doubles->events, (QStringList{"request", "open " + kSettings}));
    EXPECT_EQ(controller().statusLabel()->text(),
              QStringLiteral("Allow Morvale to take screenshots, then quit & reopen it."));
    EXPECT_TRUE(seen());
}

TEST_F(Onboarding, DraggingTheBackgroundMovesTheWindow) {
    controller().present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    const QPoint before = window()->pos();
    QWidget* steps = view("steps"); // a label: the press goes through to the window
    QTest::mousePress(steps, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(steps, QPoint(60, 50));
    // The point is relative to the label, which has moved with the window by now. A window that
    // also followed the release would go too far.
    QTest::mouseRelease(steps, Qt::LeftButton, {}, QPoint(60, 50));
    // The drag went from (20, 20) to (60, 50), so the shift is (60 - 20, 50 - 20) = (40, 30).
    EXPECT_EQ(window()->pos(), before + QPoint(40, 30));
}

// Start-up shows the window to a first-time user; closing it is remembered; "How it works…" shows it
// whatever was remembered.
TEST_F(Onboarding, StartUpAndHowItWorks) {
    qputenv("XDG_RUNTIME_DIR", settingsDir.path().toLocal8Bit());
    qputenv("MORVALE_WEBSITE_URL", "http://"); // no update check
    auto fakes = morvale::testing::installFakePlatform();
    // The hot key is shared by the whole process, so a registration left by an earlier test is
    // dropped first.
    HotKey::shared().unregister();
    AppDelegate::Environment environment;
    environment.captureRegion = [] { return QImage(); };
    environment.relocationGuard = [] { return false; };
    environment.showTray = false;

    EXPECT_FALSE(controller().hasOnboarded());
    auto first = std::make_unique<AppDelegate>(environment);
    first->applicationDidFinishLaunching();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(Activation::policy(), Activation::Policy::regular);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The available geometry leaves out panels and docks, so the centre is that of the usable
    // area.
    EXPECT_EQ(window()->frameGeometry().center(), screen.center());
    // Being shown does not count as seen; the flag comes with closing the window, as below, or
    // with the enable button.
    EXPECT_FALSE(seen());

    QTest::mouseClick(view<QAbstractButton>("closeButton"), Qt::LeftButton);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(seen());
    EXPECT_EQ(Activation::policy(), Activation::Policy::accessory);
    EXPECT_TRUE(doubles->events.isEmpty()); // closing asks for nothing

    // The first delegate goes before the second is made, like a quit and a new start; the flag
    // stored by closing is what keeps the window away this time.
    first.reset();
    auto second = std::make_unique<AppDelegate>(environment);
    second->applicationDidFinishLaunching();
    EXPECT_FALSE(window()->isVisible());

    second->perform(MenuAction::showOnboarding);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(Activation::policy(), Activation::Policy::regular);
    window()->close();
    // The environment belongs to the process, so later tests would inherit the value.
    qunsetenv("MORVALE_WEBSITE_URL");
}

} // namespace

namespace {

// Renders the window to <build>/artifacts/onboarding.png, for a person to look at.
TEST_F(Onboarding, RendersToAnArtifact) {
    const QString folder = QStringLiteral(MORVALE_TEST_ARTIFACTS);
    ASSERT_TRUE(QDir().mkpath(folder));
    // grab() renders the widgets even though SetUp has left the window hidden.
    const QPixmap picture = window()->grab();
    // At a device pixel ratio of 2, for example, the picture is 920 by 1000 pixels.
    EXPECT_EQ(picture.size(), QSize(460, 500) * picture.devicePixelRatio());
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/onboarding.png")));
}

} // namespace
