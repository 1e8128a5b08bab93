// Which Wayland backends are chosen from what a desktop offers, and what the log line tells the user.

#include "platform/portal.h"
#include "platform/wayland_choice.h"

#include <gtest/gtest.h>

using namespace morvale::platform;

namespace {

const QStringList kSway{QStringLiteral("wl_seat"), QLatin1String(kDataControlGlobal),
                        QLatin1String(kVirtualKeyboardGlobal)};
const QStringList kGnome{QStringLiteral("wl_seat"), QStringLiteral("gtk_shell1")};

struct ChoiceCase {
    const char* name;
    WaylandFacts facts;
    WaylandClipboard clipboard;
    WaylandPaste paste;
    WaylandHotKey hotKey;
    const char* logSays; // a phrase the log line must hold
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class WaylandChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(WaylandChoiceTest, PicksTheBackendsAndSaysWhatIsMissing) {
    const ChoiceCase& c = GetParam();
    const WaylandChoice choice = chooseWaylandBackends(c.facts);
    EXPECT_EQ(choice.clipboard, c.clipboard);
    EXPECT_EQ(choice.paste, c.paste);
    EXPECT_EQ(choice.hotKey, c.hotKey);
    const QString line = describeWaylandChoice(choice, c.facts);
    EXPECT_TRUE(line.contains(QLatin1String(c.logSays))) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WaylandChoiceTest,
    ::testing::Values(ChoiceCase{"sway_with_tools",
                                 {kSway, true, true, false, false},
                                 WaylandClipboard::wlClipboard,
                                 WaylandPaste::virtualKeyboard,
                                 WaylandHotKey::desktopBinding,
                                 "bindsym Ctrl+Shift+7 exec morvale --capture-text"},
                      ChoiceCase{"sway_without_wtype",
                                 {kSway, true, false, false, false},
                                 WaylandClipboard::wlClipboard,
                                 WaylandPaste::none,
                                 WaylandHotKey::desktopBinding,
                                 "install wtype"},
                      ChoiceCase{"sway_without_wl_clipboard",
                                 {kSway, false, true, false, false},
                                 WaylandClipboard::qt,
                                 WaylandPaste::virtualKeyboard,
                                 WaylandHotKey::desktopBinding,
                                 "install wl-clipboard"},
                      // wtype alone is no use where the compositor has no virtual keyboard.
                      ChoiceCase{"gnome_with_portals",
                                 {kGnome, true, true, true, true},
                                 WaylandClipboard::wlClipboard,
                                 WaylandPaste::remoteDesktopPortal,
                                 WaylandHotKey::portal,
                                 "GlobalShortcuts portal"},
                      ChoiceCase{"gnome_without_portals",
                                 {kGnome, true, true, false, false},
                                 WaylandClipboard::wlClipboard,
                                 WaylandPaste::none,
                                 WaylandHotKey::desktopBinding,
                                 "auto-paste unavailable"},
                      // Plasma: its own global shortcuts before its portal, which asks in System Settings.
                      ChoiceCase{"kde_with_kglobalaccel",
                                 {kGnome, true, true, true, true, false, true, true, true},
                                 WaylandClipboard::wlClipboard,
                                 WaylandPaste::remoteDesktopPortal,
                                 WaylandHotKey::kdeGlobalShortcuts,
                                 "KDE's global shortcuts"},
                      ChoiceCase{"virtual_keyboard_preferred_over_portal",
                                 {kSway, true, true, true, true},
                                 WaylandClipboard::wlClipboard,
                                 WaylandPaste::virtualKeyboard,
                                 WaylandHotKey::portal,
                                 "clipboard through wl-copy (data-control)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PortalRequest, PathIsPredictedFromTheUniqueNameAndToken) {
    // The portal builds it the same way; a wrong guess means waiting for a Response that never comes.
    EXPECT_EQ(portal::requestPath(QStringLiteral(":1.42"), QStringLiteral("morvale7")),
              QStringLiteral("/org/freedesktop/portal/desktop/request/1_42/morvale7"));
    EXPECT_NE(portal::nextToken(), portal::nextToken());
}

// In a Wayland session Qt's Wayland platform comes first, X11 after it; a platform the user named, or
// no Wayland display, leaves Qt's own choice.
TEST(QtPlatform, WaylandFirstInAWaylandSessionUnlessOneIsNamed) {
    EXPECT_EQ(preferredQtPlatform("", "wayland-1"), QByteArray("wayland;xcb"));
    EXPECT_EQ(preferredQtPlatform("xcb", "wayland-1"), QByteArray());
    EXPECT_EQ(preferredQtPlatform("offscreen", ""), QByteArray());
    EXPECT_EQ(preferredQtPlatform("", ""), QByteArray());
}

// Where the screen comes from, as the region selector will take it, is in the start-up line; without a
// source every capture would fail, and the line says what to install.
TEST(WaylandScreenSource, KWinWhereOfferedThenGrimWhereTheCompositorCopiesTheScreenElseThePortal) {
    const QStringList screencopy = kSway + QStringList{QLatin1String(kScreencopyGlobal)};
    const struct {
        const char* name;
        QStringList globals;
        bool grim, portal, kwin;
        WaylandScreen screen;
        const char* logSays;
    } cases[] = {
        {"sway with grim", screencopy, true, true, false, WaylandScreen::grim, "screen through grim"},
        {"sway without grim", screencopy, false, false, false, WaylandScreen::none,
         "no screen to capture (install grim)"},
        {"sway without grim, a portal", screencopy, false, true, false, WaylandScreen::portal,
         "Screenshot portal"},
        {"GNOME: grim cannot work there", kGnome, true, true, false, WaylandScreen::portal,
         "Screenshot portal"},
        {"KDE: KWin before its portal", kGnome, true, true, true, WaylandScreen::kwin, "screen through KWin"},
        {"nothing", kGnome, true, false, false, WaylandScreen::none, "no Screenshot portal"},
    };
    for (const auto& c : cases) {
        WaylandFacts facts;
        facts.globals = c.globals;
        facts.grim = c.grim;
        facts.screenshotPortal = c.portal;
        facts.kwinScreenShots = c.kwin;
        const WaylandChoice choice = chooseWaylandBackends(facts);
        EXPECT_EQ(choice.screen, c.screen) << c.name;
        const QString line = describeWaylandChoice(choice, facts);
        EXPECT_TRUE(line.contains(QLatin1String(c.logSays))) << c.name << ": " << line.toStdString();
    }
}

} // namespace
