// What the platform layer offers where it cannot use X11 (here Qt's offscreen platform), and the X11
// key injector's answer on X servers with and without XTEST.

#include "platform/services.h"
#include "platform/system_log.h"
#include "platform/x11_key_injector.h"

#include "xvfb_server.h"

#include <QGuiApplication>
#include <QStringList>

#include <gtest/gtest.h>

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xlib.h>

using namespace morvale::platform;
using morvale::testing::XvfbServer;

namespace {

// The first test calls services() twice with a log observer in place, then uses the backends it
// got: shortcut and paste must decline while the clipboard still holds text. The parameterised
// test starts an Xvfb for each case, opens its own connection to it and compares the injector's
// answer with the flag in the case. It therefore needs no X11 from the session, only an installed
// Xvfb, and is skipped without one.
TEST(SessionServices, WithoutX11TheClipboardWorksAndOneLineSaysWhatDoesNot) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QStringList logged;
    setLogObserver([&](const QString& line) { logged << line; });
    Services& chosen = services();
    // Must log nothing more: the size check below allows one line for both calls together.
    services();
    // The observer holds a reference to the local list, so it goes before a failing ASSERT can
    // leave the test.
    setLogObserver(nullptr);

    ASSERT_EQ(logged.size(), 1) << logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logged[0].contains(QStringLiteral("hot key")) &&
                logged[0].contains(QStringLiteral("paste")) &&
                logged[0].contains(QStringLiteral("unavailable")))
        << logged[0].toStdString();

    EXPECT_FALSE(chosen.globalShortcut->canWork());
    EXPECT_FALSE(chosen.globalShortcut->grab([] {}));
    EXPECT_FALSE(chosen.keyInjector->isAvailable());
    chosen.keyInjector->sendPaste();
    chosen.clipboard->setText(QStringLiteral("still copies"));
    EXPECT_EQ(chosen.clipboard->text(), QStringLiteral("still copies"));
}

struct ServerCase {
    const char* name;
    QStringList arguments;
    bool xtest;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const ServerCase& server, std::ostream* out) {
    *out << server.name;
}

class KeyInjectorOnServer : public ::testing::TestWithParam<ServerCase> {};

TEST_P(KeyInjectorOnServer, IsAvailableExactlyWhenTheServerHasXTest) {
    if (!XvfbServer::installed())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer server(GetParam().arguments);
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    Display* display = XOpenDisplay(server.display().toLocal8Bit().constData());
    ASSERT_NE(display, nullptr);

    X11KeyInjector injector(display);
    EXPECT_EQ(injector.isAvailable(), GetParam().xtest);
    injector.sendPaste(); // harmless either way

    XCloseDisplay(display);
}

// The last argument turns the name into the test's suffix, as in
// Servers/KeyInjectorOnServer.IsAvailableExactlyWhenTheServerHasXTest/without_XTEST, so names may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Servers, KeyInjectorOnServer,
                         ::testing::Values(ServerCase{"with_XTEST", {}, true},
                                           ServerCase{"without_XTEST", {"-extension", "XTEST"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
