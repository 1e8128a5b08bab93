/*
 * Carries a capture request from a second process to the running one over the session bus. The
 * sender repeats a blocking method call until it gets a reply; at the other end a receiver object
 * on its own thread passes the call to the service, which claims the shared under-way flag and
 * queues the callback on the service's thread. The flag stays set until endCapture(), so whoever
 * runs the capture has to call that before another request can get through.
 */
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
// Must equal the D-Bus Interface class info of the receiver below, since the sender addresses its
// calls by this string.
const QString kInterface = QStringLiteral("app.morvale.Morvale");

QString busName() {
    return Config::applicationId;
}

} // namespace

// When both options are given the last one wins: "--capture-text --capture-table" yields table.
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

// The object on the bus, on the service's thread: each call is answered when its slot returns.
class CaptureRequestReceiver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.morvale.Morvale")

public:
    explicit CaptureRequestReceiver(CaptureRequestService* service) : m_service(service) {}

public slots:
    // The slot names are the bus method names, which sendCaptureRequest() spells out as strings;
    // rename both together.
    Q_SCRIPTABLE void CaptureText() { m_service->received(CaptureRequest::text); }
    Q_SCRIPTABLE void CaptureTable() { m_service->received(CaptureRequest::table); }

private:
    CaptureRequestService* m_service;
};

CaptureRequestService::CaptureRequestService(std::function<void(CaptureRequest)> onRequest, QObject* parent)
    : QObject(parent), m_onRequest(std::move(onRequest)) {}

CaptureRequestService::~CaptureRequestService() {
    // Order matters: the bus lets go of the object first, then the thread is stopped, and only
    // then is the receiver deleted, as no slot can be running on it any more.
    if (m_listening) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(kObjectPath);
        bus.unregisterService(busName());
    }
    m_thread.quit();
    m_thread.wait();
    delete m_receiver;
}

bool CaptureRequestService::listen() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        platform::logLine(QStringLiteral("Morvale: no session bus: \"morvale --capture-text\" cannot reach "
                                         "this copy"));
        return false;
    }
    // Kept after a failed attempt, so a later listen() reuses the same receiver and thread.
    if (!m_receiver) {
        m_receiver = new CaptureRequestReceiver(this);
        m_receiver->moveToThread(&m_thread);
        m_thread.setObjectName(QStringLiteral("capture requests"));
        m_thread.start();
    }
    // The object first: it fails when this process already serves one, and then nothing of the other
    // is touched. The name fails when another copy holds it, and then only our own object goes.
    if (!bus.registerObject(kObjectPath, m_receiver, QDBusConnection::ExportScriptableSlots)) {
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

bool CaptureRequestService::tryBeginCapture() {
    // exchange() returns the previous value in one atomic step, so of two threads asking at once
    // only one gets true.
    return !m_underWay.exchange(true);
}

void CaptureRequestService::beginCapture() {
    m_underWay = true;
}

void CaptureRequestService::endCapture() {
    m_underWay = false;
}

void CaptureRequestService::received(CaptureRequest request) {
    if (!tryBeginCapture()) {
        platform::logLine(QStringLiteral("Morvale: a capture was asked for while one is under way; the "
                                         "request is dropped"));
        return;
    }
    // Handed to the main thread, which runs it once it is free.
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            if (m_onRequest)
                m_onRequest(request);
        },
        Qt::QueuedConnection);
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
        // An error reply of whatever kind leads to another try. The clock is read only after a
        // failed call, so at least one call is made.
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(100);
    }
}

} // namespace morvale

#include "capture_requests.moc"
