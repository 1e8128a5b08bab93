# Sourced by the scripts that run the real program in a headless GNOME Shell session of their own:
#   source gnome_session.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR
# Exits 77 (skipped) when GNOME Shell or one of its tools is not installed; any other trouble is a
# failure. What every desktop's session shares, and the helpers it offers, are in desktop_session.sh.
#
# When it returns, the session is up: gnome-shell as a headless Wayland compositor with one 1280x800
# virtual monitor (or, when the sourcing script sets virtual_monitors="1280x800 1920x1200", one of
# each size, left to right; with mutter_features set, those experimental features on), on the
# desktop (not in the overview); the AppIndicator extension as the tray's StatusNotifierWatcher and
# host; xdg-desktop-portal with GNOME's backend; a virtual keyboard plugged in (GNOME's headless seat
# has none, and wl-copy needs one). Settings live in a key file of the
# session's own. GNOME Shell needs a system bus, but asks logind on the machine's: a private one of
# type system, with no services, stands in. Besides the shared helpers it offers
#   window_shown TITLE          whether a window titled TITLE is mapped; window_focused TITLE: whether
#                               it has the focus
#   activate_window TITLE       gives it the focus, as a click would
#   shell_modal                 whether a dialog of the shell's own (a portal's question) is up
#   show_image TITLE PATH       the test window, full screen, with the picture at the top-left corner
#   show_text_field TITLE FILE  the test window's text field, focused, in the middle of the screen; its
#                               text goes to FILE
#   press_keys CHORD...         types keys into the focused window (morvale-test-keys' chords)
#   type_text TEXT              types TEXT into the focused window
#   press_paste                 presses Ctrl+V
#   move_to_monitor TITLE N     puts the first window titled TITLE on monitor N (from 0)
#   activate_on_monitor TITLE N gives the focus to the window titled TITLE on monitor N
#   focused_monitor_is N        whether the focused window is on monitor N
#   desktop_screenshot PATH     the whole desktop as GNOME's Screenshot portal gives it, taken by the
#                               shell itself (PATH must be writable by the session's user)
#   bind_shortcut KEYS COMMAND  a custom shortcut as Settings → Keyboard makes one (KEYS in GSettings'
#                               form, e.g. "<Control><Shift>7"), served by GNOME's settings daemon for
#                               media keys, started on first use
#   grant_screenshots, forget_screenshots
#                               the Screenshot portal's remembered answer for programs outside a
#                               sandbox: "yes", or none (the portal asks again)
# Window titles come from a small shell extension of the tests' own (tests/support/
# gnome-shell-extension): GNOME 43 tells no other program about its windows.

desktop_tools=(gnome-shell gsettings)
desktop_env=(XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1)
source "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"
[ -d /usr/share/gnome-shell/extensions/ubuntu-appindicators@ubuntu.com ] ||
    { echo "SKIP: gnome-shell-extension-appindicator is not installed"; exit 77; }
[ -x "$bin/morvale-test-keys" ] || fail "morvale-test-keys is not built"

# --- The system bus stand-in
cat >"$work/system-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/run/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/>
  </policy>
</busconfig>
EOF
session_env+=(DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/run/system-bus")
spawn system-bus dbus-daemon --config-file="$work/system-bus.conf" --nofork --nopidfile
wait_for 20 test -S "$work/run/system-bus" || fail "the system bus stand-in did not start"

# --- The shell, with the tray and the tests' extension, and no first-start tour
extensions=$work/data/gnome-shell/extensions
mkdir -p "$extensions/morvale-test@morvale.app"
cp "$(dirname "${BASH_SOURCE[0]}")"/../../support/gnome-shell-extension/* "$extensions/morvale-test@morvale.app/" ||
    fail "could not copy the tests' shell extension"
[ "$(id -u)" -eq 0 ] && chown -R "$session_user:" "$work/data"
as_user gsettings set org.gnome.shell enabled-extensions \
    "['ubuntu-appindicators@ubuntu.com', 'morvale-test@morvale.app']" || fail "gsettings failed"
as_user gsettings set org.gnome.shell welcome-dialog-last-shown-version "'999'"
# Mutter's experimental features, for a test that needs one from the start (fractional scaling).
[ -n "${mutter_features:-}" ] && as_user gsettings set org.gnome.mutter experimental-features "$mutter_features"
# New windows in the middle of the screen, clear of the pictures shown from its top-left corner.
as_user gsettings set org.gnome.mutter center-new-windows true

monitors=()
for size in ${virtual_monitors:-1280x800}; do monitors+=(--virtual-monitor "$size"); done
spawn gnome-shell gnome-shell --headless --wayland --no-x11 "${monitors[@]}"
test_shell() {
    as_user gdbus call --session --dest app.morvale.TestShell --object-path /app/morvale/TestShell \
        --method "app.morvale.TestShell.$1" "${@:2}" 2>/dev/null
}
wait_for 30 test -S "$work/run/wayland-0" || fail "gnome-shell did not start"
session_env+=(WAYLAND_DISPLAY=wayland-0)
wait_for 30 test_shell Modal >/dev/null || fail "the tests' shell extension did not start"
as_user dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    GSETTINGS_BACKEND DBUS_SYSTEM_BUS_ADDRESS LIBGL_ALWAYS_SOFTWARE NO_AT_BRIDGE ||
    fail "could not pass the session's environment to D-Bus activation"
wait_for 20 tray_host_up || fail "the AppIndicator extension did not start as the tray's watcher and host"

spawn keyboard "$bin/morvale-test-keys" --hold
wait_for 10 grep -q "^holding" "$work/logs/keyboard.log" || fail "no virtual keyboard"

spawn portal gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.StartServiceByName org.freedesktop.portal.Desktop 0
wait_for 30 name_has_owner org.freedesktop.portal.Desktop || fail "xdg-desktop-portal did not start"

# --- Helpers
window_shown() { test_shell Windows | grep -qF "'$1\\t"; }
window_focused() { test_shell Windows | grep -qF "'$1\\tfocused'"; }
activate_window() { test_shell Activate "$1" | grep -q true; }
shell_modal() { test_shell Modal | grep -q true; }
source "$(dirname "${BASH_SOURCE[0]}")/keys_without_wtype.sh"
move_to_monitor() { test_shell MoveToMonitor "$1" "$2" | grep -q true; }
activate_on_monitor() { test_shell ActivateOnMonitor "$1" "$2" | grep -q true; }
focused_monitor_is() { test_shell FocusedMonitor | grep -qx "(${1},)"; }
desktop_screenshot() {
    test_shell Screenshot "$1" >/dev/null || fail "the shell took no screenshot"
}
bind_shortcut() {
    local schema=org.gnome.settings-daemon.plugins.media-keys
    local path=/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/
    as_user gsettings set "$schema" custom-keybindings "['$path']" &&
        as_user gsettings set "$schema.custom-keybinding:$path" name "$2" &&
        as_user gsettings set "$schema.custom-keybinding:$path" command "$2" &&
        as_user gsettings set "$schema.custom-keybinding:$path" binding "$1" || fail "could not set the shortcut"
    if ! name_has_owner org.gnome.SettingsDaemon.MediaKeys; then
        [ -x /usr/libexec/gsd-media-keys ] || fail "gsd-media-keys is not installed"
        spawn media-keys /usr/libexec/gsd-media-keys
        wait_for 15 name_has_owner org.gnome.SettingsDaemon.MediaKeys || fail "gsd-media-keys did not start"
    fi
}
permission_store() {
    as_user gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
        --object-path /org/freedesktop/impl/portal/PermissionStore \
        --method "org.freedesktop.impl.portal.PermissionStore.$1" "${@:2}"
}
grant_screenshots() { permission_store SetPermission screenshot true screenshot '' "['yes']" >/dev/null; }
forget_screenshots() { permission_store DeletePermission screenshot screenshot '' >/dev/null 2>&1 || true; }
