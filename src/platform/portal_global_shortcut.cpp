/*
 * Obtains a global hot key from the desktop portal and turns its Activated signals into calls of
 * the stored handler. grab() subscribes to the signal, starts a timer and asks for a session; the
 * reply stores the session path and leads to bind(), whose reply ends the exchange. One timer
 * spans both requests and only logs when it fires, so a late reply is still used. m_session ties
 * the parts together: it makes a repeated grab() cheap, filters incoming signals and names what
 * release() must close.
 */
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
const QString kInstead = QStringLiteral("bind a desktop shortcut to \"morvale --capture-text\" (sway: "
                                        "bindsym Ctrl+Shift+7 exec morvale --capture-text)");

// One entry of BindShortcuts' a(sa{sv}).
struct ShortcutEntry {
    QString id;
    QVariantMap properties;
};

} // namespace

} // namespace morvale::platform

// The macro specialises a Qt template and so has to stand at global scope, which is why the
// namespace is closed before it and reopened after. It must also come before the first use of the
// type in a QVariant.
Q_DECLARE_METATYPE(morvale::platform::ShortcutEntry)

namespace morvale::platform {

namespace {

// Fields go out in the order of the wire type (sa{sv}): the id string, then the property map. The
// reading operator below must keep the same order.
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
    // Both the entry and its list need registering before bind() wraps them in a QVariant, or
    // QtDBus cannot marshal the a(sa{sv}) argument.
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
    // Stored before the session check, so that calling grab() again with a session open just swaps
    // the handler and sends nothing to the portal.
    m_onPressed = std::move(onPressed);
    if (!m_session.isEmpty())
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The subscription is made before a session exists and covers the portal object as a whole;
    // onActivated() sorts out which signals belong here.
    bus.connect(QLatin1String(portal::kService), QLatin1String(portal::kPath), kInterface,
                QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    // A portal that never answers (a backend that lost the request, a dialog nobody sees) is said
    // once; an answer that comes later still counts.
    delete m_answerWait;
    m_answerWait = new QTimer(this);
    m_answerWait->setSingleShot(true);
    connect(m_answerWait, &QTimer::timeout, this, [this] {
        logLine(QStringLiteral(
                    "Morvale: the GlobalShortcuts portal has not answered in %1 seconds; until it does, ")
                    .arg(m_answerWaitMs / 1000) +
                kInstead);
    });
    // The default of 30000 ms appears in the message as 30000 / 1000 = 30 seconds. The timer is
    // stopped by answered(), not by the session reply, so a silent BindShortcuts is reported as
    // well.
    m_answerWait->start(m_answerWaitMs);
    QVariantMap options{{QStringLiteral("session_handle_token"), portal::nextToken()}};
    portal::request(
        bus, kInterface, QStringLiteral("CreateSession"), {}, options, this,
        [this](uint response, const QVariantMap& results) {
            m_session = results.value(QStringLiteral("session_handle")).toString();
            // A failed call arrives with empty results, which makes the handle an empty string; a
            // success without a handle is treated as a refusal too, since bind() needs the path.
            if (response != portal::kSuccess || m_session.isEmpty()) {
                m_session.clear();
                answered();
                logLine(QStringLiteral("Morvale: the GlobalShortcuts portal refused a session, so there "
                                       "is no global hot key from it: ") +
                        kInstead);
                return;
            }
            bind();
        });
    return true;
}

// Also called when no timer exists, as from release() before any grab(); deleting a null pointer
// does nothing.
void PortalGlobalShortcut::answered() {
    delete m_answerWait;
    m_answerWait = nullptr;
}

void PortalGlobalShortcut::bind() {
    const ShortcutEntry entry{QLatin1String(kShortcutId),
                              {{QStringLiteral("description"), QStringLiteral("Capture Text")},
                               {QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+SHIFT+7")}}};
    // These are the arguments before the options map, which portal::request() appends together
    // with its handle_token.
    QVariantList args{QVariant::fromValue(QDBusObjectPath(m_session)),
                      QVariant::fromValue(QList<ShortcutEntry>{entry}), QString()};
    portal::request(
        QDBusConnection::sessionBus(), kInterface, QStringLiteral("BindShortcuts"), args, {}, this,
        [this](uint response, const QVariantMap&) {
            answered();
            if (response != portal::kSuccess)
                logLine(QStringLiteral("Morvale: the GlobalShortcuts portal did not bind the capture "
                                       "shortcut, so there is no global hot key from it: ") +
                        kInstead);
            else
                logLine(QStringLiteral("Morvale: global hot key bound through the GlobalShortcuts "
                                       "portal (proposed Ctrl+Shift+7; the desktop's settings show "
                                       "the keys it chose)"));
        });
}

void PortalGlobalShortcut::release() {
    // The handler goes first, so an Activated signal still on its way finds nothing to call. The
    // timer is ended even when no session was created.
    m_onPressed = nullptr;
    answered();
    if (m_session.isEmpty())
        return;
    // Closing the session gives the shortcut back.
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QLatin1String(portal::kService), m_session,
                                       QStringLiteral("org.freedesktop.portal.Session"),
                                       QStringLiteral("Close")),
        QDBus::NoBlock);
    // With the path empty, a later grab() opens a new session instead of returning early. The
    // Close call above does not wait for a reply, so the destructor is not held up by the portal.
    m_session.clear();
}

void PortalGlobalShortcut::onActivated(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    // The session path and the shortcut id are the first two arguments; the rest are not used.
    // Both must match, because the signal comes from the portal's shared object and may concern
    // another session or shortcut.
    if (args.size() < 2 || !m_onPressed || m_session.isEmpty())
        return;
    if (args[0].value<QDBusObjectPath>().path() != m_session ||
        args[1].toString() != QLatin1String(kShortcutId))
        return;
    m_onPressed();
}

} // namespace morvale::platform
