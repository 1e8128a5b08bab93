/*
 * Keeps one desktop notification in step with a wanted word, over the session bus. show() and
 * close() just record the wish in m_wanted and call settle(), which sends Notify or
 * CloseNotification. While a Notify is unanswered they leave the sending to its reply handler,
 * because the id needed to replace or close the notification arrives with that reply. Quick
 * changes therefore collapse into the last one.
 */
#include "desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace morvale::platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {}

bool DesktopNotifications::serviceRuns() const {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(kService).value();
}

void DesktopNotifications::show(const QString& word) {
    m_wanted = word;
    if (!m_pending)
        settle();
}

void DesktopNotifications::close() {
    m_wanted.clear();
    if (!m_pending)
        settle();
}

// Brings the desktop to what is wanted: the wanted word shown, or no notification.
void DesktopNotifications::settle() {
    if (!m_wanted.isEmpty()) {
        if (serviceRuns())
            notify();
        return;
    }
    // Without an id there is nothing on screen that could be closed.
    if (m_id == 0)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call.setAutoStartService(false);
    call << m_id;
    // Sent without waiting for an answer; the id is forgotten at once, so the next word opens a
    // new notification.
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
    m_id = 0;
}

void DesktopNotifications::notify() {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Never started on demand: a desktop without a notification service shows nothing.
    call.setAutoStartService(false);
    const QVariantMap hints{{QStringLiteral("transient"), true},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(0))}};
    // Passing m_id makes the desktop replace that notification in place, while 0 asks for a new
    // one. The final -1 leaves the display time to the desktop.
    call << QStringLiteral("Morvale") << m_id << QStringLiteral("morvale") << m_wanted << QString()
         << QStringList() << hints << -1;
    // Kept for the reply handler: if "A" was sent and "B" was wanted meanwhile, the two differ and
    // "B" is sent next.
    m_sent = m_wanted;
    m_pending = true;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_pending = false;
        const QDBusPendingReply<uint> reply = *watcher;
        if (!reply.isError())
            m_id = reply.value();
        // The word went, or another came, while the desktop was answering.
        if (m_wanted != m_sent || m_wanted.isEmpty())
            settle();
    });
}

} // namespace morvale::platform
