// The screen capture permission guide: the alert flow behind "Captures coming up blank? Fix
// Permission…", and opening the settings page only where the desktop has a handler for its address.

#include "app/app_delegate.h"
#include "app/hot_key.h"
#include "core/preferences.h"
#include "setup/screen_recording.h"

#include "setup_doubles.h"
#include "support/fake_platform.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

const QString kSettings =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture");

// Each test starts with an application that has finished launching, the welcome window already
// marked as seen and an empty event list.
class PermissionGuide : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        qputenv("XDG_RUNTIME_DIR", settingsDir.path().toLocal8Bit());
        qputenv("MORVALE_WEBSITE_URL", "http://"); // no update check
        // Has to stand after setPath, so that it lands in the temporary folder, and before
        // launching, which shows the welcome window when the flag is missing.
        Preferences::setBool(Preferences::onboardedKey, true);
        fakes = morvale::testing::installFakePlatform();
        HotKey::shared().unregister();
        // The services are shared by the process; replacing them before the delegate launches
        // keeps start-up from reaching the real desktop through them.
        doubles = morvale::testing::installSetupDoubles();

        AppDelegate::Environment environment;
        environment.captureRegion = [] { return QImage(); };
        environment.relocationGuard = [] { return false; };
        environment.showTray = false;
        delegate = std::make_unique<AppDelegate>(environment);
        delegate->applicationDidFinishLaunching();
        // Drops what launching recorded, so tests compare only their own events. The alerts are
        // kept, so the size check in AlertTextsAndButtons also fails if launching raised one.
        doubles->events.clear();
    }
    void TearDown() override { qunsetenv("MORVALE_WEBSITE_URL"); }

    QTemporaryDir settingsDir;
    morvale::testing::FakePlatform fakes;
    // The installed services hold only a weak pointer, so this member keeps the record alive; once
    // it is gone, calls are no longer written down.
    std::shared_ptr<morvale::testing::SetupDoubles> doubles;
    // Declared last and therefore destroyed first, while the doubles, the fakes and the settings
    // folder still exist.
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(PermissionGuide, AlertTextsAndButtons) {
    // The alert below has to come even though permission counts as granted.
    EXPECT_TRUE(ScreenRecording::hasPermission());
    delegate->perform(MenuAction::showScreenRecordingNeeded);
    ASSERT_EQ(doubles->alerts.size(), 1);
    const setup::AlertRequest& alert = doubles->alerts[0];
    EXPECT_EQ(alert.messageText, QStringLiteral("Allow Morvale to capture your screen"));
    EXPECT_EQ(alert.informativeText,
              QStringLiteral(
                  "Like every screenshot tool, Morvale needs your desktop's permission to read "
                  "text on screen. This is a one-time setup.\n\n1. Open Settings below, where your "
                  "desktop offers them\n2. Allow Morvale to take screenshots\n3. Quit and reopen Morvale"));
    // The order counts, because an answer is the button's place counted from 1000: "Open Settings"
    // is 1000 and "Later" 1001. This test scripts no answer, so the double picks the last button,
    // "Later".
    EXPECT_EQ(alert.buttons, (QStringList{QStringLiteral("Open Settings"), QStringLiteral("Later")}));
    EXPECT_EQ(alert.style, setup::AlertRequest::Style::warning);
}

TEST_F(PermissionGuide, RequestComesFirstAndOnlyOpenSettingsOpensThePage) {
    const QString alert = QStringLiteral("alert Allow Morvale to capture your screen");
    const struct {
        const char* name;
        int answer;
        bool desktopOpensIt;
        QStringList events;
    } cases[] = {
        {"open settings", 1000, true, {"request", alert, "open " + kSettings}},
        {"later", 1001, true, {"request", alert}},
        {"nothing on the desktop opens the address", 1000, false, {"request", alert}},
    };
    for (const auto& c : cases) {
        doubles->events.clear();
        // The double takes an answer off the list with each alert, so one per case leaves nothing
        // over for the next.
        doubles->answers = {c.answer};
        // In the third case "Open Settings" is chosen but nothing handles the address, so the
        // events end at the alert.
        doubles->schemeHandled = c.desktopOpensIt;
        delegate->showScreenRecordingNeeded();
        EXPECT_EQ(doubles->events, c.events) << c.name;
    }
}

TEST_F(PermissionGuide, EveryChoiceOfTheRowAsksAgain) {
    // "Later" for the first alert, "Open Settings" for the second: putting it off once must not
    // keep the request or the alert from coming again.
    doubles->answers = {1001, 1000};
    delegate->perform(MenuAction::showScreenRecordingNeeded);
    delegate->perform(MenuAction::showScreenRecordingNeeded);
    const QString alert = QStringLiteral("alert Allow Morvale to capture your screen");
    EXPECT_EQ(doubles->events, (QStringList{"request", alert, "request", alert, "open " + kSettings}));
}

// Which desktop association files make the settings address openable: the real lookup, with only the
// opening itself replaced.
TEST(SettingsAddress, OpensOnlyWhereTheDesktopNamesAHandler) {
    // Association files list a URL scheme as a MIME type of this form: the fixed prefix and then
    // the part of the address before its first colon.
    const QString entry = QStringLiteral("x-scheme-handler/x-apple.systempreferences");
    const struct {
        const char* name;
        // Null writes no file at all.
        const char* file; // under the temporary home: config/ or data/
        QString content;
        // The value of XDG_CURRENT_DESKTOP. In lower case it is the prefix of that desktop's own
        // list, so "KDE" reads kde-mimeapps.list and "GNOME" does not.
        const char* desktop;
        bool opens;
    } cases[] = {
        {"no association files", nullptr, {}, "", false},
        {"a default handler", "config/mimeapps.list",
         "[Default Applications]\n" + entry + "=settings.desktop;\n", "", true},
        {"an added association", "config/mimeapps.list",
         "[Added Associations]\ntext/plain=edit.desktop;\n" + entry + "=settings.desktop\n", "", true},
        {"only removed", "config/mimeapps.list", "[Removed Associations]\n" + entry + "=settings.desktop;\n",
         "", false},
        {"an empty handler list", "config/mimeapps.list", "[Default Applications]\n" + entry + "= ;\n", "",
         false},
        {"another scheme only", "config/mimeapps.list",
         "[Default Applications]\nx-scheme-handler/https=browser.desktop;\n", "", false},
        {"the system's handler cache", "data/applications/mimeinfo.cache",
         "[MIME Cache]\n" + entry + "=settings.desktop;\n", "", true},
        {"the current desktop's own list", "config/kde-mimeapps.list",
         "[Default Applications]\n" + entry + "=settings.desktop;\n", "KDE", true},
        {"another desktop's list", "config/kde-mimeapps.list",
         "[Default Applications]\n" + entry + "=settings.desktop;\n", "GNOME", false},
    };
    auto doubles = morvale::testing::installSetupDoubles();
    // Has to follow the installation of the doubles, which sets a canOpenScheme of its own.
    setup::services().canOpenScheme = setup::desktopHasSchemeHandler;
    // In the same order as the names at the end of the test, which puts the values back by index.
    const QByteArray saved[] = {qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_CONFIG_DIRS"),
                                qgetenv("XDG_DATA_HOME"), qgetenv("XDG_DATA_DIRS"),
                                qgetenv("XDG_CURRENT_DESKTOP")};
    for (const auto& c : cases) {
        // A new home for each case, so no association file is left from the one before.
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("config"));
        QDir(home.path()).mkpath(QStringLiteral("data/applications"));
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
        // This folder does not exist. Left unset, the variable would fall back to the system's
        // folders, and the machine's own associations could change the result.
        qputenv("XDG_CONFIG_DIRS", (home.path() + "/none").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (home.path() + "/none").toLocal8Bit());
        qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        if (c.file) {
            // The file is flushed and closed at the end of this block, before openSettings looks
            // for it.
            QFile file(home.path() + u'/' + QString::fromUtf8(c.file));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content.toUtf8());
        }
        doubles->events.clear();
        ScreenRecording::openSettings();
        EXPECT_EQ(doubles->events, c.opens ? QStringList{"open " + kSettings} : QStringList()) << c.name;
    }
    const char* names[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                           "XDG_CURRENT_DESKTOP"};
    // A null array means the variable was not set, so it is removed again; one that was set but
    // empty is put back as empty.
    for (int i = 0; i < 5; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

} // namespace
