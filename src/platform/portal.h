#pragma once

// Calls to the desktop portal (org.freedesktop.portal.*) for the services a sandbox-minded desktop
// (GNOME, KDE) only offers there: global shortcuts and synthetic input.
//
// Most portal methods answer twice: at once with the path of a Request object, and later, often after
// asking the user, with that object's Response signal. The path is predictable from our bus name and
// the handle_token we choose, so we listen on it before calling; otherwise a fast portal could answer
// before we listen.

#include "portal_path.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace morvale::platform::portal {

inline constexpr char kService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kPath[] = "/org/freedesktop/portal/desktop";

// Response codes of a Request.
inline constexpr uint kSuccess = 0;
inline constexpr uint kCancelled = 1;

// A token no other call of this process has used.
QString nextToken();

using ResponseHandler = std::function<void(uint response, const QVariantMap& results)>;

// Calls interface.method(args..., options) where options gains a fresh handle_token, and hands the
// Response to done on the main thread, exactly once: a failed call or a vanished portal answers
// kCancelled + 1 (2, "other") with empty results. context ends the wait early when it is destroyed.
void request(QDBusConnection bus, const QString& interface, const QString& method, QVariantList args,
             QVariantMap options, QObject* context, ResponseHandler done);

class ResponseWaiter : public QObject {
    Q_OBJECT

public:
    ResponseWaiter(QObject* context, ResponseHandler done);
    void finish(uint response, const QVariantMap& results);

public slots:
    void onResponse(uint response, const QVariantMap& results);

private:
    ResponseHandler m_done;
};

} // namespace morvale::platform::portal
