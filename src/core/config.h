#pragma once

// Product constants and the few settings that come from the environment.

#include <QString>

namespace morvale::Config {

// The display name: status item, About row, model folder, alerts and the welcome window.
inline const QString productName = QStringLiteral("Morvale");

// One running copy per user is enforced under this name.
inline const QString applicationId = QStringLiteral("app.morvale.Morvale");

// The product web site: MORVALE_WEBSITE_URL when set (a mirror, or a loopback server in tests),
// otherwise the public site.
QString websiteURL();

// The update feed: the web site's address followed by "/version.json".
QString updateFeedURL();

} // namespace morvale::Config
