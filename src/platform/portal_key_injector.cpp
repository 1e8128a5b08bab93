/*
 * Types Control+V by sending key events through a portal session that is opened on demand.
 * requestAccess() or a first sendPaste() starts open(), a chain of three requests that ends in
 * opened() with success or refusal. A paste asked for meanwhile is remembered in one flag and sent
 * by opened(). Key events wait in a queue that sendNextKey() empties step by step, driven by
 * replies and a short timer. m_state decides which of these steps may run.
 */
#include "portal_key_injector.h"

#include "portal.h"
#include "system_log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QTimer>

namespace morvale::platform {

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");
constexpr uint kKeyboard = 1;     // device type bit
constexpr int kControlL = 0xffe3; // XK_Control_L
constexpr int kLetterV = 0x0076;  // XK_v
// Pause after each reply before the next event. The four events of one paste thus have three
// pauses between them, at least 30 ms plus the time of the replies.
constexpr int kKeyGapMs = 10;

} // namespace

PortalKeyInjector::PortalKeyInjector(bool portalPresent) : m_present(portalPresent) {}

PortalKeyInjector::~PortalKeyInjector() {
    if (!m_session.isEmpty())
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(QLatin1String(portal::kService),
                                                                          m_session, kSessionInterface,
                                                                          QStringLiteral("Close")),
                                           QDBus::NoBlock);
}

bool PortalKeyInjector::isAvailable() const {
    // True before the user has been asked as well: the closed and opening states count as
    // available, because sendPaste() can still lead to a started session.
    return m_present && m_state != State::refused;
}

void PortalKeyInjector::requestAccess() {
    // The user may have changed their mind since refusing.
    if (m_present && (m_state == State::closed || m_state == State::refused))
        open();
}

void PortalKeyInjector::sendPaste() {
    if (!isAvailable())
        return;
    if (m_state == State::started) {
        pressKeys();
        return;
    }
    // A flag and not a counter: three pastes asked for while the desktop's question is open result
    // in one. In the opening state only the flag is set, since a second open() would start another
    // session.
    m_pasteWaiting = true;
    if (m_state == State::closed)
        open();
}

// Each step runs in the reply of the one before, because SelectDevices and Start need the session
// path from CreateSession. A failure at any step goes straight to opened(false).
void PortalKeyInjector::open() {
    // CreateSession, then SelectDevices (keyboard), then Start, which is where the desktop asks.
    m_state = State::opening;
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QVariantMap createOptions{{QStringLiteral("session_handle_token"), portal::nextToken()}};
    portal::request(
        bus, kInterface, QStringLiteral("CreateSession"), {}, createOptions, this,
        [this](uint response, const QVariantMap& results) {
            m_session = results.value(QStringLiteral("session_handle")).toString();
            if (response != portal::kSuccess || m_session.isEmpty())
                return opened(false);
            const QVariantList select{QVariant::fromValue(QDBusObjectPath(m_session))};
            portal::request(
                QDBusConnection::sessionBus(), kInterface, QStringLiteral("SelectDevices"), select,
                {{QStringLiteral("types"), kKeyboard}}, this, [this](uint response, const QVariantMap&) {
                    if (response != portal::kSuccess)
                        return opened(false);
                    const QVariantList start{QVariant::fromValue(QDBusObjectPath(m_session)), QString()};
                    portal::request(
                        QDBusConnection::sessionBus(), kInterface, QStringLiteral("Start"), start, {}, this,
                        [this](uint response, const QVariantMap& results) {
                            // Start can succeed without granting the keyboard, so its bit is
                            // tested in the answer: devices 3 gives 3 & 1 = 1 and passes, devices
                            // 2 gives 0 and counts as refused.
                            opened(response == portal::kSuccess &&
                                   (results.value(QStringLiteral("devices")).toUInt() & kKeyboard) != 0);
                        });
                });
        });
}

void PortalKeyInjector::opened(bool ok) {
    m_state = ok ? State::started : State::refused;
    if (!ok)
        logLine(QStringLiteral("Morvale: auto-paste was not allowed by the desktop (RemoteDesktop portal)"));
    // The Closed subscription needs the session's own path, so it is made here, once the session
    // is usable.
    if (ok)
        QDBusConnection::sessionBus().connect(QLatin1String(portal::kService), m_session, kSessionInterface,
                                              QStringLiteral("Closed"), this, SLOT(sessionClosed()));
    if (ok && std::exchange(m_pasteWaiting, false))
        pressKeys();
    // Cleared on refusal too, so that a paste from back then is not typed when a later request
    // succeeds.
    m_pasteWaiting = false;
}

void PortalKeyInjector::sessionClosed() {
    // Must come before m_session is cleared, as the path is part of what identifies the
    // subscription.
    QDBusConnection::sessionBus().disconnect(QLatin1String(portal::kService), m_session, kSessionInterface,
                                             QStringLiteral("Closed"), this, SLOT(sessionClosed()));
    m_session.clear();
    m_state = State::closed;
    logLine(
        QStringLiteral("Morvale: the desktop closed the auto-paste session (RemoteDesktop portal); the next "
                       "paste opens a new one"));
}

void PortalKeyInjector::pressKeys() {
    // Keys still queued mean that a pending reply or timer will get to the new ones, so they are
    // only appended. A second paste right after the first finds three entries left, as Control is
    // sent at once, and makes them seven.
    const bool idle = m_keys.empty();
    m_keys.insert(m_keys.end(), {{kControlL, 1}, {kLetterV, 1}, {kLetterV, 0}, {kControlL, 0}});
    if (idle)
        sendNextKey();
}

// One key at a time, the next once the desktop has taken the last and a moment later: sent all at
// once, the Control of a paste was now and then not yet down when the "v" came, on GNOME and on
// KDE alike, and a bare "v" was typed.
void PortalKeyInjector::sendNextKey() {
    if (m_keys.empty())
        return;
    const auto [keysym, pressed] = m_keys.front();
    m_keys.pop_front();
    // The session can end between two keys. The remaining ones are dropped, as m_session no longer
    // names a session to send them to.
    if (m_state != State::started) {
        m_keys.clear();
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(portal::kService), QLatin1String(portal::kPath),
                                       kInterface, QStringLiteral("NotifyKeyboardKeysym"));
    // The C++ types set the D-Bus signature: the int keysym goes out as i and the uint state as u.
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap() << keysym << pressed;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // finished is also emitted when the call fails, so an error on one key does not stop the
        // rest, including the release of Control.
        QTimer::singleShot(kKeyGapMs, this, &PortalKeyInjector::sendNextKey);
    });
}

} // namespace morvale::platform
