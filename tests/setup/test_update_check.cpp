// The update check: version comparison, the feed's checks against a loopback server, and what the
// application delegate does with the answers.

#include "app/app_delegate.h"
#include "app/hot_key.h"
#include "app/status_item.h"
#include "core/dispatch.h"
#include "core/preferences.h"
#include "setup/update_checker.h"

#include "feed_server.h"
#include "setup_doubles.h"
#include "support/event_loop.h"
#include "support/fake_platform.h"
#include "support/printers.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>

using namespace morvale;
using morvale::testing::FeedServer;
using morvale::testing::waitUntil;

namespace {

// Gives readable text for a result in failure messages: `none`, or the version, address and notes
// in braces, with `no notes` where they are absent.
inline void PrintTo(const std::optional<UpdateInfo>& info, std::ostream* out) {
    // Returns early because the lines below dereference the optional, which is undefined when it
    // is empty.
    if (!info) {
        *out << "none";
        return;
    }
    *out << "{" << info->version.toStdString() << ", " << info->url.toStdString() << ", "
         << (info->notes ? info->notes->toStdString() : "no notes") << "}";
}

TEST(IsNewer, ComparesDotSeparatedNumbers) {
    const struct {
        const char* candidate;
        const char* running;
        bool newer;
    } cases[] = {
        {"1.10", "1.9", true},
        {"1.2", "1.2.0", false},
        {"1.2.1", "1.2", true},
        {"1.2", "1.2.1", false},
        {"2.0-beta", "2.0", false}, // a suffix makes the part 0
        {"v2.0", "1.0", false},     // so does a prefix
        {"1..2", "1.1", true},      // empty parts are dropped
        {".1.2.", "1.2", false},
        {"1", "", true}, // an empty running version has no parts
        {"0", "", false},
        {"", "", false},
        {"+2", "1", true},
        {"-1", "0", false}, // signed comparison
        {"1.-1", "1", false},
        {"9223372036854775807", "9223372036854775806", true},
        {"9223372036854775808", "1", false}, // too large for 64 bits: 0
        {"-9223372036854775808", "-9223372036854775807", false},
        {"1. 2", "1.1", false}, // spaces make the part 0
        {"1.+", "1.0", false},
        {"\u0661", "0", false}, // only ASCII digits count
        {"3.0.0.0.1", "3", true},
        {"10", "9.9.9", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateChecker::isNewer(QString::fromUtf8(c.candidate), QString::fromUtf8(c.running)),
                  c.newer)
            << c.candidate << " against " << c.running;
    }
}

// One check to its completion, with the thread it was answered on.
struct CheckOutcome {
    std::optional<UpdateInfo> result;
    // Counted instead of kept as a flag, so that a callback that runs twice is noticed. 0 means
    // that no answer came in time.
    int calls = 0;
    bool onMainThread = false;
};

// Turns the callback into a plain return value by waiting for the answer. If none comes within the
// limit, the returned outcome has `calls` at 0, which the callers' checks report.
CheckOutcome runCheck() {
    struct Shared {
        std::mutex lock;
        CheckOutcome outcome;
    };
    // Shared ownership keeps the state alive for an answer that arrives after the wait has given
    // up. Local variables captured by reference would be gone by then.
    auto shared = std::make_shared<Shared>();
    UpdateChecker::check([shared](std::optional<UpdateInfo> result) {
        // The answer can come on another thread while the test's thread polls `calls`, so both
        // sides take this lock.
        std::lock_guard guard(shared->lock);
        shared->outcome.result = std::move(result);
        shared->outcome.onMainThread = dispatch::onMainThread();
        ++shared->outcome.calls;
    });
    waitUntil(
        [&] {
            std::lock_guard guard(shared->lock);
            return shared->outcome.calls > 0;
        },
        20000);
    // Taken again for the copy: the wait's own guard is released each time its condition returns.
    std::lock_guard guard(shared->lock);
    return shared->outcome;
}

class UpdateFeed : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listening());
        // Points the checker at the loopback server. The server has to be listening first, as its
        // address is read here.
        qputenv("MORVALE_WEBSITE_URL", server.address().toUtf8());
    }
    // The environment belongs to the whole process, so the variable would otherwise reach later
    // tests. This also covers tests that replace the address themselves.
    void TearDown() override { qunsetenv("MORVALE_WEBSITE_URL"); }

    FeedServer server;
};

// Each row serves one body and states what the check must report. Version and address are required
// strings, while notes of the wrong type are dropped without rejecting the feed.
TEST_F(UpdateFeed, AnnouncesOnlyAWellFormedFeedOfANewerVersion) {
    // The row for an equal version is built from this value, so the table stays right when the
    // program's version changes.
    const auto running = UpdateChecker::runningVersion();
    ASSERT_TRUE(running.has_value());
    const QString url = QStringLiteral("https://morvale.app/download");
    const struct {
        const char* name;
        int status;
        QByteArray body;
        std::optional<UpdateInfo> expected;
    } cases[] = {
        {"newer with notes", 200,
         R"({"version":"1000.1","url":"https://morvale.app/download","notes":"Faster"})",
         UpdateInfo{"1000.1", url, QStringLiteral("Faster")}},
        {"notes not a string", 200, R"({"version":"1000.1","url":"https://morvale.app/download","notes":3})",
         UpdateInfo{"1000.1", url, std::nullopt}},
        {"other keys ignored", 200, R"({"url":"https://morvale.app/download","size":1,"version":"1000"})",
         UpdateInfo{"1000", url, std::nullopt}},
        {"older", 200, R"({"version":"0.0.1","url":"https://morvale.app/download"})", std::nullopt},
        {"equal", 200,
         QByteArray(R"({"url":"https://morvale.app/download","version":")") + running->toUtf8() + "\"}",
         std::nullopt},
        {"malformed JSON", 200, R"({"version":"1000.0","url":)", std::nullopt},
        {"not an object", 200, R"([{"version":"1000.0","url":"https://morvale.app/download"}])",
         std::nullopt},
        {"no version", 200, R"({"url":"https://morvale.app/download"})", std::nullopt},
        {"version a number", 200, R"({"version":1000,"url":"https://morvale.app/download"})", std::nullopt},
        {"no url", 200, R"({"version":"1000.0"})", std::nullopt},
        {"url not a string", 200, R"({"version":"1000.0","url":["https://morvale.app"]})", std::nullopt},
        // The check only reads the feed; opening the page is where the address is judged.
        {"not a web address", 200, R"({"version":"1000.0","url":"file:///etc/passwd"})",
         UpdateInfo{"1000.0", "file:///etc/passwd", std::nullopt}},
        {"server error page", 500, "<html>Internal Server Error</html>", std::nullopt},
        {"empty body", 200, "", std::nullopt},
        // Only the body counts, whatever the status says.
        {"feed behind an error status", 404, R"({"version":"1000.0","url":"https://morvale.app/download"})",
         UpdateInfo{"1000.0", url, std::nullopt}},
    };
    // Status and body are set before the check starts, and `runCheck` returns only after the
    // answer or its time limit, so the rows do not normally overlap on the server.
    for (const auto& c : cases) {
        server.status = c.status;
        server.body = c.body;
        const CheckOutcome outcome = runCheck();
        EXPECT_EQ(outcome.calls, 1) << c.name;
        // Once a request has been sent, the answer arrives off the main thread. Code that touches
        // the interface has to move over to it first.
        EXPECT_FALSE(outcome.onMainThread) << c.name;
        EXPECT_EQ(outcome.result, c.expected) << c.name;
    }
    // One request for each row shows that nothing was repeated or answered from a cache. It also
    // makes sure the list isn't empty before `first()` is called.
    ASSERT_EQ(server.requests.size(), qsizetype(std::size(cases)));
    EXPECT_TRUE(server.requests.first().startsWith(QStringLiteral("GET /version.json HTTP/1.1\r\n")))
        << server.requests.first().toStdString();
    // Header names are case-insensitive in HTTP, so the comparison must not depend on how the
    // client spells them.
    EXPECT_TRUE(
        server.requests.first().contains(QStringLiteral("Cache-Control: no-cache"), Qt::CaseInsensitive))
        << server.requests.first().toStdString();
}

TEST_F(UpdateFeed, NoServerAnswersNothing) {
    // A port that was just given up: nothing listens there.
    QTcpServer closed;
    // Port 0 lets the system choose a free port, which is read back before the server is closed.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    qputenv("MORVALE_WEBSITE_URL", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    const CheckOutcome outcome = runCheck();
    // A refused connection must still complete the check exactly once, or a caller would wait
    // without end.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.result, std::nullopt);
}

TEST_F(UpdateFeed, AServerThatNeverAnswersEndsInNothing) {
    // It accepts the connection and reads the request, then sends nothing.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket*> held;
    // Keeps the accepted sockets open and silent. The server owns them and deletes them with
    // itself, so the list needs no cleanup.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
    qputenv("MORVALE_WEBSITE_URL", QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()).toUtf8());
    // Makes the check give up long before the limit in `runCheck`, so the answer seen below is the
    // checker's own. The setting is shared, so it is put back right after the check.
    UpdateChecker::setTimeoutForTesting(300);
    const CheckOutcome outcome = runCheck();
    UpdateChecker::setTimeoutForTesting(10'000);
    // Shows that a connection was really made, so the empty result comes from the silence and not
    // from a failed connection.
    EXPECT_FALSE(held.isEmpty());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.onMainThread);
    EXPECT_EQ(outcome.result, std::nullopt);
}

// Covers a missing host, text that is no address and schemes other than web ones. Unlike a failed
// request, these complete before `check` returns.
TEST_F(UpdateFeed, AnAddressThatCannotBeFetchedAnswersAtOnceOnTheCallersThread) {
    for (const char* site : {"http://", "not a url at all", "file:///tmp", "ftp://example.org"}) {
        qputenv("MORVALE_WEBSITE_URL", site);
        int calls = 0;
        bool onMain = false;
        // Capturing locals by reference works here only because the callback runs inside the call.
        // There is no waiting in between, so a later answer would leave `calls` at 0 below.
        UpdateChecker::check([&](std::optional<UpdateInfo> result) {
            ++calls;
            onMain = dispatch::onMainThread();
            EXPECT_EQ(result, std::nullopt) << site;
        });
        EXPECT_EQ(calls, 1) << site;
        EXPECT_TRUE(onMain) << site;
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

// The delegate's side: the launch check, the timer, the announcement and the page.
class DelegateUpdates : public UpdateFeed {
protected:
    void SetUp() override {
        UpdateFeed::SetUp();
        ASSERT_TRUE(settingsDir.isValid());
        // Redirects user settings in INI format to the temporary folder. It comes before the
        // preference is written, because the new path does not affect settings objects that
        // already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        qputenv("XDG_RUNTIME_DIR", settingsDir.path().toLocal8Bit());
        Preferences::setBool(Preferences::onboardedKey, true);
        fakes = morvale::testing::installFakePlatform();
        // The hot key object is shared between tests, so a registration left by an earlier one is
        // dropped before the delegate starts.
        HotKey::shared().unregister();
        doubles = morvale::testing::installSetupDoubles();
    }

    void launch() {
        AppDelegate::Environment environment;
        environment.captureRegion = [] { return QImage(); };
        environment.relocationGuard = [] { return false; };
        environment.showTray = false;
        delegate = std::make_unique<AppDelegate>(environment);
        delegate->applicationDidFinishLaunching();
        ASSERT_NE(delegate->statusItem, nullptr);
    }
    // Triggers the timer's signal by name, which runs the connected handler at once instead of
    // after the full interval.
    void fireTimer() { QMetaObject::invokeMethod(delegate->updateTimer, "timeout"); }
    QString version() const {
        return delegate->availableUpdate ? delegate->availableUpdate->version : QString();
    }

    QTemporaryDir settingsDir;
    morvale::testing::FakePlatform fakes;
    std::shared_ptr<morvale::testing::SetupDoubles> doubles;
    // Declared last and so destroyed first, while the doubles, the fake platform and the settings
    // folder still exist.
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(DelegateUpdates, LaunchCheckAnnouncesAndLaterChecksNeverWithdraw) {
    server.body = R"({"version":"1000.1","url":"https://morvale.app/download"})";
    launch();
    // Nothing known before the first answer.
    EXPECT_EQ(delegate->menuRows().first().action, MenuAction::captureFlow);
    // The answer arrives some time after `launch` returns, so the test has to run the event loop
    // until the delegate has stored it.
    ASSERT_TRUE(waitUntil([&] { return delegate->availableUpdate.has_value(); }, 20000));
    EXPECT_EQ(version(), QStringLiteral("1000.1"));
    EXPECT_EQ(delegate->statusItem->look().title, QStringLiteral(" Update"));
    // The rows are indexed below, and an announcement adds its own row and a separator before the
    // usual ones.
    ASSERT_GE(delegate->menuRows().size(), 3);
    EXPECT_EQ(delegate->menuRows()[0].title, QStringLiteral("\u2191 Update available \u2014 get v1000.1"));
    EXPECT_EQ(delegate->menuRows()[0].action, MenuAction::openUpdate);
    EXPECT_TRUE(delegate->menuRows()[1].separator);

    ASSERT_NE(delegate->updateTimer, nullptr);
    // The interval is in milliseconds: 21600 seconds, or six hours.
    EXPECT_EQ(delegate->updateTimer->interval(), 21600 * 1000);
    EXPECT_FALSE(delegate->updateTimer->isSingleShot());
    EXPECT_TRUE(delegate->updateTimer->isActive());

    // Every look the item takes from here on keeps the notice.
    QStringList titles;
    // Records every change of look, so a notice that vanished briefly and came back would be
    // caught, which a check at the end would miss.
    QObject::connect(delegate->statusItem, &StatusItem::lookChanged,
                     [&] { titles << delegate->statusItem->look().title; });
    // An older version, text that isn't JSON and an empty body: three ways for a check to find
    // nothing after an update is already known.
    const QByteArray laterFeeds[] = {R"({"version":"0.0.1","url":"https://morvale.app/download"})",
                                     "not json", ""};
    for (const QByteArray& body : laterFeeds) {
        // The count is taken before the timer fires, so the wait below can't be satisfied by an
        // earlier request.
        const qsizetype asked = server.requests.size();
        server.body = body;
        fireTimer();
        ASSERT_TRUE(waitUntil([&] { return server.requests.size() > asked; }, 20000));
    }
    // A newer announcement replaces the older one; it also marks the end of the checks before it.
    server.body = R"({"version":"1000.2","url":"https://morvale.app/download2"})";
    fireTimer();
    ASSERT_TRUE(waitUntil([&] { return version() == QStringLiteral("1000.2"); }, 20000));
    for (const QString& title : titles)
        EXPECT_EQ(title, QStringLiteral(" Update"));
    EXPECT_EQ(delegate->menuRows()[0].title, QStringLiteral("\u2191 Update available \u2014 get v1000.2"));
}

TEST_F(DelegateUpdates, OpenUpdateOpensOnlyWebPagesAndKeepsTheNotice) {
    qputenv("MORVALE_WEBSITE_URL", "http://"); // no launch check
    launch();
    delegate->openUpdate(); // nothing known: nothing to open
    EXPECT_TRUE(doubles->events.isEmpty());

    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://morvale.app/download", true},
        {"http://morvale.app/download?from=1.0", true},
        {"HTTPS://morvale.app/download", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://morvale.app/morvale.tar", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"not an address", false},
    };
    for (const auto& c : cases) {
        doubles->events.clear();
        // Sets the update directly, because the feed check passes on any address and the decision
        // under test is made when the page is opened.
        delegate->availableUpdate =
            UpdateInfo{QStringLiteral("1000.0"), QString::fromUtf8(c.url), std::nullopt};
        delegate->perform(MenuAction::openUpdate);
        // Refused addresses must leave no event at all, so neither a page nor an alert is expected
        // for them.
        EXPECT_EQ(doubles->events.size(), c.opened ? 1 : 0) << c.url;
        if (c.opened && !doubles->events.isEmpty()) {
            // `QUrl` turns the scheme into lower case, so the row with `HTTPS` also matches this
            // prefix.
            EXPECT_TRUE(doubles->events[0].startsWith(QStringLiteral("open http"))) << c.url;
        }
        // The notice stays after a page was opened as well as after a refusal, so the user can
        // choose it again.
        EXPECT_TRUE(delegate->availableUpdate.has_value()) << c.url;
    }
}

} // namespace
