#include "capture_requests.h"

#include "core/config.h"
#include "platform/system_log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QThread>

namespace morvale {

namespace {

const QString kObjectPath = QStringLiteral("/app/morvale/Morvale");
const QString kInterface = QStringLiteral("app.morvale.Morvale");

QString busName() {
    return Config::applicationId;
}

} // namespace

std::optional<CaptureRequest> captureRequestFromArguments(const QStringList& args) {
    std::optional<CaptureRequest> request;
    for (const QString& arg : args) {
        if (arg == QLatin1String(kCaptureTextOption))
            request = CaptureRequest::text;
        else if (arg == QLatin1String(kCaptureTableOption))
            request = CaptureRequest::table;
    }
    return request;
}

CaptureRequestService::CaptureRequestService(std::function<void(CaptureRequest)> onRequest, QObject* parent)
    : QObject(parent), m_onRequest(std::move(onRequest)) {}

CaptureRequestService::~CaptureRequestService() {
    if (!m_listening)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kObjectPath);
    bus.unregisterService(busName());
}

bool CaptureRequestService::listen() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        platform::logLine(QStringLiteral("Morvale: no session bus: \"morvale --capture-text\" cannot reach "
                                         "this copy"));
        return false;
    }
    // The object first: it fails when this process already serves one, and then nothing of the other
    // is touched. The name fails when another copy holds it, and then only our own object goes.
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots)) {
        platform::logLine(
            QStringLiteral("Morvale: capture requests cannot be received (object path in use)"));
        return false;
    }
    if (!bus.registerService(busName())) {
        bus.unregisterObject(kObjectPath);
        platform::logLine(
            QStringLiteral("Morvale: the bus name %1 is taken: \"morvale --capture-text\" cannot "
                           "reach this copy")
                .arg(busName()));
        return false;
    }
    m_listening = true;
    return true;
}

void CaptureRequestService::CaptureText() {
    // Bus calls arrive on the main thread's event loop, never inside another handler of ours.
    if (m_onRequest)
        m_onRequest(CaptureRequest::text);
}

void CaptureRequestService::CaptureTable() {
    if (m_onRequest)
        m_onRequest(CaptureRequest::table);
}

bool sendCaptureRequest(CaptureRequest request, int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QString method =
        request == CaptureRequest::text ? QStringLiteral("CaptureText") : QStringLiteral("CaptureTable");
    QElapsedTimer clock;
    clock.start();
    while (true) {
        QDBusMessage call = QDBusMessage::createMethodCall(busName(), kObjectPath, kInterface, method);
        // No auto-start: only a copy that is already running may answer.
        call.setAutoStartService(false);
        const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(100);
    }
}

} // namespace morvale
