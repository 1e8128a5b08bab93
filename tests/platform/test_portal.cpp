// The portal backends (GlobalShortcuts, RemoteDesktop), KDE's global shortcuts and the capture
// requests of `morvale --capture-text`, against a private session bus. A fake portal plays the
// desktop: it answers each call with a Request path and then a Response on that path, as a real one
// does; a fake kglobalaccel answers from a thread of its own, as Morvale's calls to it block.

#include "app/capture_requests.h"
#include "platform/desktop_notifications.h"
#include "platform/kde_global_shortcut.h"
#include "platform/portal_global_shortcut.h"
#include "platform/portal_key_injector.h"
#include "platform/system_log.h"
#include "support/event_loop.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <future>
#include <sys/prctl.h>

using morvale::testing::waitUntil;
using namespace morvale;
using namespace morvale::platform;

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Answers every method on the portal's object: a Request path at once, then (from the event loop) a
// Response with the code and results that `answer` gives for the method.
class FakePortal : public QDBusVirtualObject {
public:
    // The default is response 0 with no results, which stands for success. The tests use 1 and 2
    // as refusals.
    struct Answer {
        uint response = 0;
        QVariantMap results;
    };
    std::function<Answer(const QString& method, const QVariantList& args)> answer;
    bool responds = true; // false: Request paths only, never a Response (a backend that lost the call)
    // Calls in order of arrival, including those that get no Request. It has no lock because the
    // fake is served on the test's own thread, through its event loop.
    QList<QDBusMessage> calls;

    explicit FakePortal(QDBusConnection bus) : m_bus(bus) {}

    QString introspect(const QString&) const override { return {}; }

    // Returning true tells Qt the message is dealt with; otherwise Qt would answer the caller with
    // an error of its own.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls << message;
        const QString method = message.member();
        const QVariantList args = message.arguments();
        // These calls get a plain empty reply, and no Response follows.
        if (method.startsWith(QLatin1String("Notify")) || method == QLatin1String("Close")) { // no Request
            connection.send(message.createReply());
            return true;
        }
        // The options are taken from the last argument. Inside a message received by a virtual
        // object the map is still packed as a QDBusArgument, so it has to be cast before it can be
        // read.
        const QVariantMap options =
            args.isEmpty() ? QVariantMap() : qdbus_cast<QVariantMap>(args.last().value<QDBusArgument>());
        // Builds the path from the caller's bus name and its own token, so that the caller can
        // know it in advance: the sender ":1.42" becomes "1_42", followed by the handle_token.
        QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        if (!responds)
            return true;
        // The answer is worked out when the call arrives, not when the timer fires, so a test that
        // replaces the function in between does not change a Response already due.
        const Answer a = answer ? answer(method, args) : Answer{};
        // The timer's lambda holds copies and not the fake itself, so it can still run after the
        // fake is gone.
        QDBusConnection bus = m_bus;
        // The delay lets the reply with the Request path go out first; the Response needs the
        // event loop to run, as waitUntil does.
        QTimer::singleShot(10, [bus, request, a]() mutable {
            QDBusMessage response = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            response << a.response << a.results;
            bus.send(response);
        });
        return true;
    }

    // The signal comes from the portal's own object and names the session in its first argument,
    // so a receiver has to compare both the session and the shortcut's id.
    void emitActivated(const QString& session, const QString& id) {
        QDBusMessage signal =
            QDBusMessage::createSignal(kPortalPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                       QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(0) << QVariantMap();
        m_bus.send(signal);
    }

    // Unlike an activation, this is sent from the path of the session itself, so it reaches only
    // those listening on that path.
    void emitSessionClosed(const QString& session) {
        QDBusMessage signal = QDBusMessage::createSignal(
            session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"));
        signal << QVariantMap();
        m_bus.send(signal);
    }

    QStringList methods() const {
        QStringList names;
        for (const QDBusMessage& call : calls)
            names << call.member();
        return names;
    }

private:
    QDBusConnection m_bus;
};

class PortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A connection of its own makes the fake a separate peer on the bus, though it shares the
        // process and thread with the code under test. A blocking call from that code would wait
        // for a reply this same thread has to give.
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
        ASSERT_TRUE(m_bus.isConnected());
        portal = std::make_unique<FakePortal>(m_bus);
        // SubPath brings in calls to every path beneath the portal's, which is how Close on a
        // session path reaches the fake.
        ASSERT_TRUE(m_bus.registerVirtualObject(kPortalPath, portal.get(), QDBusConnection::SubPath));
        // The name is taken after the object is in place, so a caller that finds the service also
        // finds something to answer it.
        ASSERT_TRUE(m_bus.registerService(kPortalService));
        // Every method succeeds by default; only CreateSession and Start add results, and tests
        // replace or wrap this function to refuse.
        portal->answer = [](const QString& method, const QVariantList&) {
            FakePortal::Answer a;
            if (method == QLatin1String("CreateSession"))
                a.results.insert(QStringLiteral("session_handle"),
                                 QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/s"));
            if (method == QLatin1String("Start"))
                a.results.insert(QStringLiteral("devices"), 1u);
            return a;
        };
    }
    void TearDown() override {
        m_bus.unregisterService(kPortalService);
        m_bus.unregisterObject(kPortalPath);
        // Dropping the connection by name makes the next test's connectToBus open a new one;
        // otherwise it would be handed the old one.
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    std::unique_ptr<FakePortal> portal;

private:
    QDBusConnection m_bus{QString()};
};

TEST_F(PortalTest, GlobalShortcutBindsOnceAndCallsBackForItsOwnActivationsOnly) {
    PortalGlobalShortcut shortcut(true);
    int presses = 0;
    ASSERT_TRUE(shortcut.grab([&] { ++presses; }));
    ASSERT_TRUE(waitUntil([&] { return portal->methods().contains(QStringLiteral("BindShortcuts")); }));
    // Compares the whole list, so an additional session or a second bind would fail here.
    EXPECT_EQ(portal->methods(),
              (QStringList{QStringLiteral("CreateSession"), QStringLiteral("BindShortcuts")}));
    const QDBusMessage bind = portal->calls.last();
    // The fake accepts arguments of any type, so the signature is checked here: the session path,
    // the list of shortcuts with their properties, a string and the options.
    EXPECT_EQ(bind.signature(), QStringLiteral("oa(sa{sv})sa{sv}"));

    const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/s");
    QTimer::singleShot(50, [&] { // let the Response reach the shortcut first
        // The two foreign activations are sent ahead of the right one. Messages from one sender
        // arrive in order, so by the time the count reaches 1 the others have already been seen
        // and ignored.
        portal->emitActivated(session, QStringLiteral("something-else"));
        portal->emitActivated(QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/other"),
                              QLatin1String(PortalGlobalShortcut::kShortcutId));
        portal->emitActivated(session, QLatin1String(PortalGlobalShortcut::kShortcutId));
    });
    EXPECT_TRUE(waitUntil([&] { return presses == 1; }));
    // A condition that is never true just runs the event loop for 200 ms, long enough for a late
    // or repeated callback to show itself.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(presses, 1);

    shortcut.release();
    EXPECT_TRUE(waitUntil([&] { return portal->methods().contains(QStringLiteral("Close")); }));
    // The desktop may still report a press after the release; the callback must not run for it.
    portal->emitActivated(session, QLatin1String(PortalGlobalShortcut::kShortcutId));
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(presses, 1);
}

TEST_F(PortalTest, GlobalShortcutSaysInTheLogWhatCameOfIt) {
    struct Case {
        const char* name;
        const char* refusing; // the method answered with a refusal, or none
        bool answers;
        const char* logged;
    } cases[] = {
        {"bound", "", true, "global hot key bound through the GlobalShortcuts portal"},
        {"no session", "CreateSession", true, "refused a session"},
        {"not bound", "BindShortcuts", true, "did not bind the capture shortcut"},
        {"no answer", "", false, "has not answered"},
    };
    for (const Case& c : cases) {
        QStringList lines;
        // The observer writes to a list that lives only for this round of the loop, so it is
        // removed at the end of the round.
        setLogObserver([&](const QString& line) { lines << line; });
        const auto answer = portal->answer;
        // Wraps the usual answers and changes only the response code. An empty name in "refusing"
        // equals no method, so nothing is refused in those cases.
        portal->answer = [&, answer](const QString& method, const QVariantList& args) {
            FakePortal::Answer a = answer(method, args);
            if (method == QLatin1String(c.refusing))
                a.response = 2;
            return a;
        };
        // Without a Response the shortcut can only find out by its own waiting time that no answer
        // is coming.
        portal->responds = c.answers;
        {
            PortalGlobalShortcut shortcut(true);
            // Cuts the wait for the desktop's answer to 300 ms so that the case without an answer
            // ends soon.
            shortcut.setAnswerWaitForTesting(300);
            ASSERT_TRUE(shortcut.grab([] {}));
            EXPECT_TRUE(waitUntil([&] { return lines.filter(QLatin1String(c.logged)).size() == 1; }))
                << c.name << ": " << lines.join(QLatin1Char('\n')).toStdString();
            // 400 ms is longer than the answer wait of 300 ms, so a timer left running after an
            // answer would add a second line and fail the count below.
            waitUntil([] { return false; }, 400);
            EXPECT_EQ(lines.size(), 1) << c.name << ": " << lines.join(QLatin1Char('\n')).toStdString();
            // Where there is no hot key from the portal, the log says what to do instead.
            if (QLatin1String(c.name) != QLatin1String("bound")) {
                EXPECT_TRUE(lines.value(0).contains(QLatin1String("morvale --capture-text"))) << c.name;
            }
        }
        setLogObserver(nullptr);
        portal->answer = answer;
        portal->responds = true;
    }
}

TEST_F(PortalTest, GlobalShortcutWithoutAPortalIsNotTaken) {
    PortalGlobalShortcut shortcut(false);
    EXPECT_FALSE(shortcut.canWork());
    EXPECT_FALSE(shortcut.grab([] {}));
    // When told there is no portal, the shortcut must not try the bus at all, although a working
    // fake is registered.
    EXPECT_TRUE(portal->calls.isEmpty());
}

TEST_F(PortalTest, PasteOpensTheSessionOnceThenSendsControlVAndNothingElse) {
    PortalKeyInjector injector(true);
    ASSERT_TRUE(injector.isAvailable());
    injector.sendPaste(); // before the session exists: waits for the user's answer
    // One paste is four notifications, two keys each pressed and released, so the total is 4 after
    // the first paste and 8 after the second.
    ASSERT_TRUE(
        waitUntil([&] { return portal->methods().count(QStringLiteral("NotifyKeyboardKeysym")) == 4; }));
    injector.sendPaste();
    ASSERT_TRUE(
        waitUntil([&] { return portal->methods().count(QStringLiteral("NotifyKeyboardKeysym")) == 8; }));
    // A second Start would mean asking the user for permission again at each paste.
    EXPECT_EQ(portal->methods().count(QStringLiteral("Start")), 1);

    QList<std::pair<int, uint>> keys;
    for (const QDBusMessage& call : portal->calls)
        if (call.member() == QLatin1String("NotifyKeyboardKeysym"))
            keys << std::pair{call.arguments().at(2).toInt(), call.arguments().at(3).toUInt()};
    // Control goes down, v goes down and up, and Control goes up last, so v is never typed without
    // it. 0xffe3 is the left Control key, 0x76 is the letter v, and 1 means pressed.
    const QList<std::pair<int, uint>> paste{{0xffe3, 1}, {0x76, 1}, {0x76, 0}, {0xffe3, 0}};
    EXPECT_EQ(keys.mid(0, 4), paste);
    EXPECT_EQ(keys.mid(4, 4), paste);
}

TEST_F(PortalTest, PasteRefusedByTheUserSendsNothingUntilAskedAgain) {
    portal->answer = [](const QString& method, const QVariantList&) {
        FakePortal::Answer a;
        if (method == QLatin1String("CreateSession"))
            a.results.insert(QStringLiteral("session_handle"),
                             QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/r"));
        if (method == QLatin1String("Start"))
            a.response = 1; // the user said no
        return a;
    };
    PortalKeyInjector injector(true);
    injector.sendPaste();
    // The injector counts as available until the refusal arrives, so this has to wait for the
    // Response to Start.
    ASSERT_TRUE(waitUntil([&] { return !injector.isAvailable(); }));
    EXPECT_FALSE(portal->methods().contains(QStringLiteral("NotifyKeyboardKeysym")));

    // Switched on again: the desktop is asked again, and this time the user agrees.
    portal->answer = [](const QString& method, const QVariantList&) {
        FakePortal::Answer a;
        if (method == QLatin1String("CreateSession"))
            a.results.insert(QStringLiteral("session_handle"),
                             QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/again"));
        if (method == QLatin1String("Start"))
            a.results.insert(QStringLiteral("devices"), 1u);
        return a;
    };
    // Asks for the session without pasting anything; a second Start shows that the earlier refusal
    // does not block it.
    injector.requestAccess();
    ASSERT_TRUE(waitUntil([&] { return portal->methods().count(QStringLiteral("Start")) == 2; }));
    injector.sendPaste();
    EXPECT_TRUE(injector.isAvailable());
    // The session may still be opening when the paste is requested, so the keys are waited for and
    // not expected at once.
    ASSERT_TRUE(
        waitUntil([&] { return portal->methods().count(QStringLiteral("NotifyKeyboardKeysym")) == 4; }));
}

TEST_F(PortalTest, ASessionTheDesktopClosesIsOpenedAgainAtTheNextPaste) {
    QStringList logged;
    setLogObserver([&](const QString& line) { logged << line; });
    PortalKeyInjector injector(true);
    injector.sendPaste();
    ASSERT_TRUE(
        waitUntil([&] { return portal->methods().count(QStringLiteral("NotifyKeyboardKeysym")) == 4; }));

    // This has to be the path the fake handed out in CreateSession, or the injector would not take
    // the signal as its own.
    portal->emitSessionClosed(QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/s"));
    // The log line shows that the injector has handled the signal. A paste sent before that could
    // still go to the closed session.
    ASSERT_TRUE(waitUntil([&] { return !logged.isEmpty(); }));
    EXPECT_TRUE(logged.last().contains(QStringLiteral("closed the auto-paste session")))
        << logged.last().toStdString();
    injector.sendPaste();
    ASSERT_TRUE(
        waitUntil([&] { return portal->methods().count(QStringLiteral("NotifyKeyboardKeysym")) == 8; }));
    // One session for each paste here: the first was closed in between, so it could not be used
    // again.
    EXPECT_EQ(portal->methods().count(QStringLiteral("CreateSession")), 2);
    setLogObserver(nullptr);
}

// kglobalaccel as Plasma runs it: registers actions, hands out the keys in force (none where another
// program holds them), and names the component object whose signal reports presses.
class FakeKGlobalAccel : public QDBusVirtualObject {
public:
    static constexpr char kComponentPath[] = "/component/morvale";
    // Set by the test, read on the fake's own thread.
    std::atomic<bool> keysTaken = false;
    std::atomic<bool> refuses = false; // every call answered with an error

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        {
            // The lock covers just the recording, as the test reads these lists from its own
            // thread while calls are served on the fake's.
            QMutexLocker lock(&m_mutex);
            // Stores name and signature together, such as "setShortcut(asaiu)", so one comparison
            // checks the order of the calls and the types of their arguments. Refused calls are
            // recorded as well.
            m_calls << QStringLiteral("%1(%2)").arg(message.member(), message.signature());
            if (message.member() == QLatin1String("setShortcut"))
                m_flags << message.arguments().value(2).toUInt();
        }
        if (refuses) {
            connection.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("refused")));
        } else if (message.member() == QLatin1String("setShortcut")) {
            // The reply holds the keys now in force: the requested ones when they are free, an
            // empty list when another program has them.
            const QList<int> keys = qdbus_cast<QList<int>>(message.arguments().value(1));
            connection.send(message.createReply(QVariant::fromValue(keysTaken ? QList<int>() : keys)));
        } else if (message.member() == QLatin1String("getComponent")) {
            connection.send(
                message.createReply(QVariant::fromValue(QDBusObjectPath(QLatin1String(kComponentPath)))));
        } else {
            connection.send(message.createReply());
        }
        return true;
    }

    QStringList calls() const {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    QList<uint> flags() const {
        QMutexLocker lock(&m_mutex);
        return m_flags;
    }

private:
    // Mutable so that the const readers can lock it; they return copies, which stay valid after
    // the lock is gone.
    mutable QMutex m_mutex;
    QStringList m_calls;
    QList<uint> m_flags;
};

class KdeGlobalShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_thread.start();
        // Qt serves calls to the object on the thread it belongs to. On the test's thread it could
        // not answer, since that thread is blocked inside the call.
        kglobalaccel.moveToThread(&m_thread);
        m_bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-kglobalaccel"));
        ASSERT_TRUE(m_bus.isConnected());
        ASSERT_TRUE(m_bus.registerVirtualObject(QStringLiteral("/kglobalaccel"), &kglobalaccel));
        ASSERT_TRUE(m_bus.registerService(QStringLiteral("org.kde.kglobalaccel")));
    }
    void TearDown() override {
        // The name and object are withdrawn while the fake's thread still runs, so no new call
        // comes in as it stops.
        m_bus.unregisterService(QStringLiteral("org.kde.kglobalaccel"));
        m_bus.unregisterObject(QStringLiteral("/kglobalaccel"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-kglobalaccel"));
        m_thread.quit();
        // The thread has to be finished before the members are destroyed: destroying a running
        // QThread aborts the program.
        m_thread.wait();
    }

    // Sends the press from the path that getComponent returned, with the component, the action and
    // a time of 0.
    void press(const QString& action) {
        QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(FakeKGlobalAccel::kComponentPath),
                                                         QStringLiteral("org.kde.kglobalaccel.Component"),
                                                         QStringLiteral("globalShortcutPressed"));
        signal << QLatin1String(KdeGlobalShortcut::kComponent) << action << qlonglong(0);
        m_bus.send(signal);
    }

    FakeKGlobalAccel kglobalaccel;

private:
    QThread m_thread;
    QDBusConnection m_bus{QString()};
};

TEST_F(KdeGlobalShortcutTest, RegistersTheKeysAndCallsBackForItsOwnActionUntilReleased) {
    QStringList lines;
    setLogObserver([&](const QString& line) { lines << line; });
    KdeGlobalShortcut shortcut(true);
    int presses = 0;
    // grab returns only after the service has answered, so the recorded calls can be compared
    // straight away without waiting.
    ASSERT_TRUE(shortcut.grab([&] { ++presses; }));
    setLogObserver(nullptr);
    EXPECT_EQ(kglobalaccel.calls(),
              (QStringList{QStringLiteral("doRegister(as)"), QStringLiteral("setShortcut(asaiu)"),
                           QStringLiteral("setShortcut(asaiu)"), QStringLiteral("getComponent(s)")}));
    // The default first, then the keys in force.
    EXPECT_EQ(kglobalaccel.flags(), (QList<uint>{8, 2}));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines[0].contains(QLatin1String("global hot key Ctrl+Shift+7 through KDE's global shortcuts")))
        << lines[0].toStdString();

    // Sent first, so that a callback which ignores the action's name would push the count past 1.
    press(QStringLiteral("something-else"));
    press(QLatin1String(KdeGlobalShortcut::kAction));
    EXPECT_TRUE(waitUntil([&] { return presses == 1; }));
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(presses, 1);

    shortcut.release();
    // Release keeps the action registered and only marks it inactive. The call is already recorded
    // when release returns.
    EXPECT_EQ(kglobalaccel.calls().last(), QStringLiteral("setInactive(as)"));
    press(QLatin1String(KdeGlobalShortcut::kAction));
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(presses, 1);
}

TEST_F(KdeGlobalShortcutTest, KeysHeldElsewhereOrARefusalLeaveNoHotKeyAndSayWhatToDo) {
    struct Case {
        const char* name;
        bool taken;
        bool refuses;
        const char* logged;
    } cases[] = {
        {"keys taken", true, false, "choose keys for Morvale's \"Capture Text\" in System Settings"},
        {"refused", false, true, "did not answer (refused)"},
    };
    for (const Case& c : cases) {
        kglobalaccel.keysTaken = c.taken;
        kglobalaccel.refuses = c.refuses;
        QStringList lines;
        setLogObserver([&](const QString& line) { lines << line; });
        KdeGlobalShortcut shortcut(true);
        EXPECT_FALSE(shortcut.grab([] {})) << c.name;
        setLogObserver(nullptr);
        // Whichever step fails, the user gets one line, not one for each call.
        ASSERT_EQ(lines.size(), 1) << c.name;
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.logged))) << c.name << ": " << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QLatin1String("Capture Text")) ||
                    lines[0].contains(QLatin1String("morvale --capture-text")))
            << c.name;
    }
    // Told that the service is absent, the shortcut declines without looking for it, even though
    // the fake is on the bus.
    KdeGlobalShortcut absent(false);
    EXPECT_FALSE(absent.canWork());
    EXPECT_FALSE(absent.grab([] {}));
}

// A desktop's notification service, recording what it was asked.
class FakeNotifications : public QDBusVirtualObject {
public:
    QList<QDBusMessage> calls;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls << message;
        if (message.member() == QLatin1String("Notify")) {
            // A non-zero id asks to replace that notification and is returned unchanged; 0 asks
            // for a new one. Counting before use makes the first id 1, so 0 is never given out.
            const uint replaces = message.arguments().at(1).toUInt();
            connection.send(message.createReply(QVariant::fromValue(replaces ? replaces : ++m_last)));
        } else {
            connection.send(message.createReply());
        }
        return true;
    }

private:
    uint m_last = 0;
};

// Status words as notifications: each replaces the one before, is transient, and is closed when the
// word goes; without a notification service nothing is shown or started.
TEST(DesktopNotifications, EachWordReplacesTheLastAndGoesWithIt) {
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    {
        // Runs before the fake takes the name. A call to a name without an owner can make the bus
        // start a service for it, so the check afterwards is that still nobody owns it.
        DesktopNotifications none;
        none.show(QStringLiteral("Copied \u2713"));
        none.close();
        waitUntil([] { return false; }, 100);
        EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(service).value());
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notes"));
    FakeNotifications desktop;
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &desktop));
    ASSERT_TRUE(bus.registerService(service));
    {
        DesktopNotifications notes;
        notes.show(QStringLiteral("Reading table\u2026"));
        notes.show(QStringLiteral("No table found")); // while the first is still being answered
        // The second message must carry the id from the reply to the first, so it can be sent only
        // after that reply has arrived.
        ASSERT_TRUE(waitUntil([&] { return desktop.calls.size() == 2; }));
        notes.close();
        ASSERT_TRUE(waitUntil([&] { return desktop.calls.size() == 3; }));

        const QDBusMessage first = desktop.calls[0], second = desktop.calls[1], closing = desktop.calls[2];
        EXPECT_EQ(first.member(), QStringLiteral("Notify"));
        EXPECT_EQ(first.arguments().at(0).toString(), QStringLiteral("Morvale"));
        EXPECT_EQ(first.arguments().at(1).toUInt(), 0u);
        EXPECT_EQ(first.arguments().at(3).toString(), QStringLiteral("Reading table\u2026"));
        // The hints arrive packed as a QDBusArgument and need the cast before a key can be looked
        // up.
        const QVariantMap hints = qdbus_cast<QVariantMap>(first.arguments().at(6).value<QDBusArgument>());
        EXPECT_TRUE(hints.value(QStringLiteral("transient")).toBool());
        EXPECT_EQ(second.arguments().at(1).toUInt(), 1u); // in place of the first
        EXPECT_EQ(second.arguments().at(3).toString(), QStringLiteral("No table found"));
        EXPECT_EQ(closing.member(), QStringLiteral("CloseNotification"));
        // Both words shared id 1, so closing that one id clears whatever is shown.
        EXPECT_EQ(closing.arguments().at(0).toUInt(), 1u);
    }
    bus.unregisterService(service);
    QDBusConnection::disconnectFromBus(QStringLiteral("notes"));
}

TEST(CaptureRequests, ArgumentsNameTheCapture) {
    // An unknown argument before the request is passed over, and the bare word without its dashes
    // is no request.
    const struct {
        QStringList args;
        std::optional<CaptureRequest> expected;
    } cases[] = {
        {{}, std::nullopt},
        {{QStringLiteral("--capture-text")}, CaptureRequest::text},
        {{QStringLiteral("--capture-table")}, CaptureRequest::table},
        {{QStringLiteral("--verbose"), QStringLiteral("--capture-table")}, CaptureRequest::table},
        {{QStringLiteral("capture-text")}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captureRequestFromArguments(c.args), c.expected)
            << c.args.join(QLatin1Char(' ')).toStdString();
}

// Sends from a second thread while this one keeps handling events, so that the service can start
// the capture here. The 2 seconds on top of the timeout let the sender report its own failure
// first.
bool sendFromAnotherThread(CaptureRequest request, int timeoutMs = 5000) {
    // Without launch::async the call might be put off until get() and then run on this thread.
    auto sent = std::async(std::launch::async, [=] { return sendCaptureRequest(request, timeoutMs); });
    waitUntil([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
              timeoutMs + 2000);
    return sent.get();
}

TEST(CaptureRequests, ReachTheRunningCopyOverTheBusAndFailWithoutOne) {
    QList<CaptureRequest> received;
    {
        // Set before listen(), because the callback uses it and no request can arrive before the
        // service is listening.
        CaptureRequestService* running = nullptr;
        // Each capture ends at once, as a selection cancelled with Escape does.
        CaptureRequestService service([&](CaptureRequest r) {
            received << r;
            // Without this the first capture would remain under way and the second request would
            // be answered but dropped.
            running->endCapture();
        });
        running = &service;
        ASSERT_TRUE(service.listen());
        CaptureRequestService second([](CaptureRequest) {});
        EXPECT_FALSE(second.listen()); // the name is the running copy's

        // From another thread, as from another program. The call is answered on the service's own
        // thread; the capture it asks for runs on the main thread once that is free, which may be
        // after the answer has reached the sender.
        EXPECT_TRUE(sendFromAnotherThread(CaptureRequest::table));
        EXPECT_TRUE(waitUntil([&] { return received.size() == 1; }));
        EXPECT_TRUE(sendFromAnotherThread(CaptureRequest::text));
        EXPECT_TRUE(waitUntil([&] { return received.size() == 2; }));
        EXPECT_EQ(received, (QList<CaptureRequest>{CaptureRequest::table, CaptureRequest::text}));
    }
    // The service has left its scope and nobody answers its name any more, so sending fails; the
    // short timeout limits the wait.
    EXPECT_FALSE(sendFromAnotherThread(CaptureRequest::text, 300));
    EXPECT_EQ(received.size(), 2);
}

// While a capture is under way the main thread waits for the region selector, and a request then is
// answered at once (not after a 5 s wait) and dropped (not a second selector once the first closes).
TEST(CaptureRequests, WhileACaptureIsUnderWayRequestsAreAnsweredAtOnceAndDropped) {
    QList<CaptureRequest> received;
    CaptureRequestService service([&](CaptureRequest r) { received << r; });
    ASSERT_TRUE(service.listen());
    service.beginCapture();

    auto sent = std::async(std::launch::async, [] { return sendCaptureRequest(CaptureRequest::text, 3000); });
    // This thread runs no events meanwhile, as the main thread does not while the selector is open.
    ASSERT_EQ(sent.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_TRUE(sent.get());
    // Now the events run, so a request that had been queued instead of dropped would show up in
    // the list.
    waitUntil([] { return false; }, 200);
    EXPECT_TRUE(received.isEmpty());

    // The selection ended: the next request starts a capture, which is under way in turn.
    service.endCapture();
    EXPECT_TRUE(sendFromAnotherThread(CaptureRequest::table));
    // True means the request was answered, not that a capture began: the table capture is still
    // under way, so this one is dropped.
    EXPECT_TRUE(sendFromAnotherThread(CaptureRequest::text));
    waitUntil([&] { return received.size() > 1; }, 300);
    EXPECT_EQ(received, QList<CaptureRequest>{CaptureRequest::table});
    // The callback in this test never ends its capture, so the table request still holds the
    // place.
    EXPECT_FALSE(service.tryBeginCapture());
}

} // namespace

// A private session bus for the whole run, so nothing here reaches the desktop the tests run on.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QProcess daemon;
    // Ends with this process even when a timeout or a signal ends it before the clean-up below.
    daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Without forking the daemon stays a direct child that can be ended below. It prints its
    // address on standard output, where it is read.
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    // The first output is the address, so waiting for it also shows that the bus is ready for
    // connections.
    if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000)) {
        std::fputs("dbus-daemon could not be started\n", stderr);
        return 1;
    }
    // Has to be set before the first use of the session bus, since Qt connects to the address it
    // finds then. The line break after the address is trimmed off.
    qputenv("DBUS_SESSION_BUS_ADDRESS", daemon.readLine().trimmed());
    // Lets the application start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        // The inner scope destroys the application before the bus it talks to is stopped.
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    daemon.terminate();
    daemon.waitForFinished(3000);
    return result;
}
