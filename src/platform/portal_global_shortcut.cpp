#include "portal_global_shortcut.h"

#include "portal.h"
#include "system_log.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace morvale::platform {

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// One entry of BindShortcuts' a(sa{sv}).
struct ShortcutEntry {
    QString id;
    QVariantMap properties;
};

} // namespace

} // namespace morvale::platform

Q_DECLARE_METATYPE(morvale::platform::ShortcutEntry)

namespace morvale::platform {

namespace {

QDBusArgument& operator<<(QDBusArgument& out, const ShortcutEntry& entry) {
    out.beginStructure();
    out << entry.id << entry.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, ShortcutEntry& entry) {
    in.beginStructure();
    in >> entry.id >> entry.properties;
    in.endStructure();
    return in;
}

} // namespace

PortalGlobalShortcut::PortalGlobalShortcut(bool portalPresent) : m_present(portalPresent) {
    qDBusRegisterMetaType<ShortcutEntry>();
    qDBusRegisterMetaType<QList<ShortcutEntry>>();
}

PortalGlobalShortcut::~PortalGlobalShortcut() {
    release();
}

bool PortalGlobalShortcut::canWork() const {
    return m_present;
}

bool PortalGlobalShortcut::grab(std::function<void()> onPressed) {
    if (!m_present)
        return false;
    m_onPressed = std::move(onPressed);
    if (!m_session.isEmpty())
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(QLatin1String(portal::kService), QLatin1String(portal::kPath), kInterface,
                QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    QVariantMap options{{QStringLiteral("session_handle_token"), portal::nextToken()}};
    portal::request(bus, kInterface, QStringLiteral("CreateSession"), {}, options, this,
                    [this](uint response, const QVariantMap& results) {
                        m_session = results.value(QStringLiteral("session_handle")).toString();
                        if (response != portal::kSuccess || m_session.isEmpty()) {
                            m_session.clear();
                            logLine(QStringLiteral("Morvale: the desktop refused a global shortcut session"));
                            return;
                        }
                        bind();
                    });
    return true;
}

void PortalGlobalShortcut::bind() {
    const ShortcutEntry entry{QLatin1String(kShortcutId),
                              {{QStringLiteral("description"), QStringLiteral("Capture Text")},
                               {QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+SHIFT+7")}}};
    QVariantList args{QVariant::fromValue(QDBusObjectPath(m_session)),
                      QVariant::fromValue(QList<ShortcutEntry>{entry}), QString()};
    portal::request(QDBusConnection::sessionBus(), kInterface, QStringLiteral("BindShortcuts"), args, {},
                    this, [](uint response, const QVariantMap&) {
                        if (response != portal::kSuccess)
                            logLine(QStringLiteral("Morvale: the desktop did not bind the capture shortcut"));
                    });
}

void PortalGlobalShortcut::release() {
    m_onPressed = nullptr;
    if (m_session.isEmpty())
        return;
    // Closing the session gives the shortcut back.
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QLatin1String(portal::kService), m_session,
                                       QStringLiteral("org.freedesktop.portal.Session"),
                                       QStringLiteral("Close")),
        QDBus::NoBlock);
    m_session.clear();
}

void PortalGlobalShortcut::onActivated(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    if (args.size() < 2 || !m_onPressed || m_session.isEmpty())
        return;
    if (args[0].value<QDBusObjectPath>().path() != m_session ||
        args[1].toString() != QLatin1String(kShortcutId))
        return;
    m_onPressed();
}

} // namespace morvale::platform
