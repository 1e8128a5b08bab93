#pragma once

// The user's stored choices: booleans in the per-user settings file, read afresh at every use.
// A key that was never written reads as false.

#include <QString>

namespace morvale::Preferences {

inline const QString autoPasteKey = QStringLiteral("tavrin.autopaste");
inline const QString aiCleanupKey = QStringLiteral("tavrin.aiCleanup");
inline const QString aiAutoFetchKey = QStringLiteral("tavrin.aiAutoFetchTried");
inline const QString onboardedKey = QStringLiteral("tavrin.onboarded.v1");

bool boolValue(const QString& key);
void setBool(const QString& key, bool value);

} // namespace morvale::Preferences
