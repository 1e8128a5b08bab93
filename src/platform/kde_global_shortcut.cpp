/*
 * Takes the hot key through KDE's kglobalaccel service on the session bus. grab() registers the
 * action, states its default keys, asks for the keys in force and then subscribes to the
 * component's press signal, which onPressed() hands to the stored callback. A non-empty
 * m_componentPath marks the combination as held: release() relies on it and clears it, so calling
 * release() twice, or without a successful grab(), does nothing. When a step fails, grab() returns
 * false before anything is subscribed.
 */
#include "kde_global_shortcut.h"

#include "system_log.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QKeyCombination>
#include <QKeySequence>

namespace morvale::platform {

namespace {

const QString kService = QStringLiteral("org.kde.kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
constexpr int kCallTimeoutMs = 5000;

// setShortcut's flags, as kglobalaccel's own clients pass them.
constexpr uint kSetPresent = 2; // the action is there to be triggered now
constexpr uint kIsDefault = 8;  // the keys are the action's default, not the user's choice

// Blocks the calling thread until the answer comes, for at most 5 seconds. Failures come back as a
// message of another type than ReplyMessage, which callers have to check.
QDBusMessage call(const QString& method, const QVariantList& args) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/kglobalaccel"), kInterface, method);
    message.setArguments(args);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, kCallTimeoutMs);
}

// The keys in force as the log names them: the first of them (the other defaults are the same keys
// as a US layout reports them).
QString keysText(const QList<int>& keys) {
    return QKeySequence(keys.value(0)).toString(QKeySequence::PortableText);
}

} // namespace

KdeGlobalShortcut::KdeGlobalShortcut(bool kglobalaccelPresent) : m_present(kglobalaccelPresent) {}

KdeGlobalShortcut::~KdeGlobalShortcut() {
    release();
}

bool KdeGlobalShortcut::canWork() const {
    return m_present;
}

QStringList KdeGlobalShortcut::actionId() {
    return {QLatin1String(kComponent), QLatin1String(kAction), QStringLiteral("Morvale"),
            QStringLiteral("Capture Text")};
}

QList<int> KdeGlobalShortcut::defaultKeys() {
    const Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    // On a US layout Shift+7 types "&", so the same press may be reported as Ctrl+Shift+7,
    // Ctrl+Shift+& or Ctrl+&. The 7 stays first because keysText() names the first key of a list.
    return {QKeyCombination(modifiers, Qt::Key_7).toCombined(),
            QKeyCombination(modifiers, Qt::Key_Ampersand).toCombined(),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Ampersand).toCombined()};
}

bool KdeGlobalShortcut::grab(std::function<void()> onPressed) {
    if (!m_present)
        return false;
    const QVariant id = QVariant::fromValue(actionId());
    const QVariant keys = QVariant::fromValue(defaultKeys());
    // Each step runs only if the one before it was answered, so `reply` ends up holding either the
    // last answer or the first failure, whose message is logged below.
    QDBusMessage reply = call(QStringLiteral("doRegister"), {id});
    // This call records the default keys; its answer is overwritten by the next call, whose answer
    // carries the keys in force.
    if (reply.type() == QDBusMessage::ReplyMessage)
        reply = call(QStringLiteral("setShortcut"), {id, keys, kIsDefault});
    if (reply.type() == QDBusMessage::ReplyMessage)
        // The keys in force: the user's own where they set some, else the default unless taken.
        reply = call(QStringLiteral("setShortcut"), {id, keys, kSetPresent});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        logLine(
            QStringLiteral("Morvale: KDE's global shortcuts did not answer (%1); bind a desktop shortcut to "
                           "\"morvale --capture-text\"")
                .arg(reply.errorMessage()));
        return false;
    }
    // An integer array arrives still packed as a D-Bus argument, so it has to be unpacked with
    // qdbus_cast.
    const QList<int> active = qdbus_cast<QList<int>>(reply.arguments().value(0));
    const QDBusMessage component = call(QStringLiteral("getComponent"), {QLatin1String(kComponent)});
    // A failed getComponent carries no object path, which leaves this empty and is caught by the
    // check below.
    m_componentPath = component.arguments().value(0).value<QDBusObjectPath>().path();
    if (active.isEmpty() || m_componentPath.isEmpty()) {
        logLine(QStringLiteral("Morvale: KDE gave the hot key no keys (another program holds Ctrl+Shift+7): "
                               "choose keys for Morvale's \"Capture Text\" in System Settings → Shortcuts"));
        // A path may have been found although no keys were granted; left in place, it would make
        // release() act as if the grab had succeeded.
        m_componentPath.clear();
        return false;
    }
    // Stored before the signal is connected, so that a press finds its callback.
    m_onPressed = std::move(onPressed);
    QDBusConnection::sessionBus().connect(kService, m_componentPath, kComponentInterface,
                                          QStringLiteral("globalShortcutPressed"), this,
                                          SLOT(onPressed(QString, QString, qlonglong)));
    logLine(QStringLiteral("Morvale: global hot key %1 through KDE's global shortcuts (System Settings → "
                           "Shortcuts changes it)")
                .arg(keysText(active)));
    return true;
}

void KdeGlobalShortcut::release() {
    if (m_componentPath.isEmpty())
        return;
    // Must name the same service, path, interface, signal and slot as the connect in grab(), or
    // the subscription would stay.
    QDBusConnection::sessionBus().disconnect(kService, m_componentPath, kComponentInterface,
                                             QStringLiteral("globalShortcutPressed"), this,
                                             SLOT(onPressed(QString, QString, qlonglong)));
    // The action stays registered with its keys, but nothing triggers it while Morvale is away.
    call(QStringLiteral("setInactive"), {QVariant::fromValue(actionId())});
    m_componentPath.clear();
    m_onPressed = nullptr;
}

void KdeGlobalShortcut::onPressed(const QString& component, const QString& action, qlonglong) {
    // The signal names the action that was pressed, so presses of any other one are ignored, as
    // are those that come when no callback is stored.
    if (component == QLatin1String(kComponent) && action == QLatin1String(kAction) && m_onPressed)
        m_onPressed();
}

} // namespace morvale::platform
