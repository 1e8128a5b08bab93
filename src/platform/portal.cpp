/*
 * Turns a portal call and its later Response signal into one callback. request() creates a waiter,
 * subscribes it to the path derived from a new token, and only then sends the call. The signal and
 * a call error both end in finish(), which hands on the first outcome and ignores later ones.
 */
#include "portal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <atomic>

namespace morvale::platform::portal {

QString nextToken() {
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("morvale%1").arg(++counter);
}

ResponseWaiter::ResponseWaiter(QObject* context, ResponseHandler done)
    : QObject(context), m_done(std::move(done)) {}

void ResponseWaiter::onResponse(uint response, const QVariantMap& results) {
    finish(response, results);
}

void ResponseWaiter::finish(uint response, const QVariantMap& results) {
    if (!m_done)
        return;
    // Emptying m_done before the call makes a second outcome return at the check above. The waiter
    // may be inside its own slot here, so it is deleted later, from the event loop.
    auto done = std::exchange(m_done, nullptr);
    deleteLater();
    done(response, results);
}

void request(QDBusConnection bus, const QString& interface, const QString& method, QVariantList args,
             QVariantMap options, QObject* context, ResponseHandler done) {
    auto* waiter = new ResponseWaiter(context, std::move(done));
    if (!bus.isConnected()) {
        // Without a bus, done runs before request() returns, so callers must have their state
        // ready beforehand.
        waiter->finish(kCancelled + 1, {});
        return;
    }
    const QString token = nextToken();
    options.insert(QStringLiteral("handle_token"), token);
    const QString path = requestPath(bus.baseService(), token);
    bus.connect(QLatin1String(kService), path, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), waiter, SLOT(onResponse(uint, QVariantMap)));

    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath), interface, method);
    args << options;
    call.setArguments(args);
    // The watcher is a child of the waiter, so it goes too when a Response finishes the waiter
    // first.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), waiter);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, waiter, [waiter, watcher] {
        watcher->deleteLater();
        // The Response follows on success; an error means none will come.
        if (watcher->isError())
            waiter->finish(kCancelled + 1, {});
    });
}

} // namespace morvale::platform::portal
