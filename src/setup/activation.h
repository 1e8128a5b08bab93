#pragma once

// How Morvale presents itself on the desktop. It normally runs as an accessory: the tray item and no
// taskbar entry. While its welcome window or the install alert is up it runs as a regular application,
// whose window has a taskbar entry and comes to the front.
//
// On X11 a program has a taskbar entry exactly while one of its normal windows is shown; Morvale's
// only such windows are shown under the regular policy and closed on the way back to accessory, so
// the policy is the record of which of the two states the program is in.

namespace morvale::Activation {

enum class Policy { regular = 0, accessory = 1 };

Policy policy();
void setPolicy(Policy policy);

// Brings Morvale's shown windows to the front, over other programs' windows.
void activateIgnoringOtherApps();

} // namespace morvale::Activation
