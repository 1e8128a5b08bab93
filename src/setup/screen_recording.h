#pragma once

// The screen capture permission. Captures come back blank where the desktop has not granted it; on
// X11 every client may read the screen, so it is always granted there.

#include <QString>

namespace morvale::ScreenRecording {

// Where the desktop lists the programs allowed to record the screen.
inline const QString settingsAddress =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture");

// Whether the permission is granted now; shows nothing.
bool hasPermission();

// Asks the desktop for the permission (it may show its own prompt) and answers whether it is granted.
bool requestPermission();

// Opens the settings page of the permission, where the desktop has something that opens its address;
// otherwise does nothing. Whether opening succeeded is not looked at.
void openSettings();

} // namespace morvale::ScreenRecording
