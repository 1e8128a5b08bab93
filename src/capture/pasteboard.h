#pragma once

// The last step of every capture: the text onto the clipboard as plain text and, when the user wants
// it, a synthetic Control+V into the window in front. No state between calls; main thread only.

#include <QString>

namespace morvale::Pasteboard {

// Empties the clipboard, then puts the text on it as plain text.
void copy(const QString& text);
// Empties the clipboard.
void clear();
// Types the paste shortcut into the focused window. Callers check hasAccessibilityPermission() first.
void paste();
// Whether Morvale may send synthetic key presses in this session; asked afresh at every call.
bool hasAccessibilityPermission();
// Asks the desktop for that permission where it has to be asked; returns at once.
void requestAccessibilityPermission();

} // namespace morvale::Pasteboard
