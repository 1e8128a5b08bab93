#include "preferences.h"

#include <QSettings>

namespace morvale::Preferences {

namespace {

constexpr auto kFormat = QSettings::IniFormat;
constexpr auto kScope = QSettings::UserScope;
const QString kOrganization = QStringLiteral("Morvale");
const QString kApplication = QStringLiteral("Morvale");

} // namespace

bool boolValue(const QString& key) {
    const QSettings settings(kFormat, kScope, kOrganization, kApplication);
    // Anything but a stored true (absent, or a damaged or hand-edited value) reads as false.
    return settings.value(key).toString() == QLatin1String("true");
}

void setBool(const QString& key, bool value) {
    QSettings settings(kFormat, kScope, kOrganization, kApplication);
    settings.setValue(key, value);
    settings.sync();
}

} // namespace morvale::Preferences
