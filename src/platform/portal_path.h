#pragma once

// Where the desktop portal puts the Request object of a call: predictable from the caller's unique bus
// name and the handle_token it chose, so the caller can listen there before calling. Header only: the
// region selector uses it without the rest of the platform layer.

#include <QString>

namespace morvale::platform::portal {

// The Request object path the portal will use for a call from uniqueName (":1.42") with token.
inline QString requestPath(const QString& uniqueName, const QString& token) {
    QString sender = uniqueName;
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

} // namespace morvale::platform::portal
