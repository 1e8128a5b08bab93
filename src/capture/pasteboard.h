#pragma once

// The last step of every capture: the text onto the clipboard as plain text and, when the user wants
// it, a synthetic Control+V into the window in front. Called on the main thread. Where putting text
// on the clipboard means running other programs and waiting for them (wl-copy on Wayland), that
// work runs on a background queue, in the order asked, and the main thread stays free.

#include <QString>

#include <functional>

namespace morvale::Pasteboard {

// Empties the clipboard, then puts the text on it as plain text; then `then` runs on the main thread
// (at once when the clipboard is the toolkit's own, later when the copy ran in the background).
void copy(const QString& text, std::function<void()> then = {});
// Empties the clipboard, after any copy asked for before.
void clear();
// Types the paste shortcut into the focused window. Callers check hasAccessibilityPermission() first.
void paste();
// Whether Morvale may send synthetic key presses in this session; asked afresh at every call.
bool hasAccessibilityPermission();
// Asks the desktop for that permission where it has to be asked; returns at once.
void requestAccessibilityPermission();

} // namespace morvale::Pasteboard
