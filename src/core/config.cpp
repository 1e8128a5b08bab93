/*
 * Reads the web site's address from the environment at each call, so the feed address follows the
 * same override.
 */
#include "config.h"

#include <QtGlobal>

namespace morvale::Config {

QString websiteURL() {
    const QString configured = qEnvironmentVariable("MORVALE_WEBSITE_URL");
    return configured.isEmpty() ? QStringLiteral("https://morvale.app") : configured;
}

QString updateFeedURL() {
    return websiteURL() + QStringLiteral("/version.json");
}

} // namespace morvale::Config
