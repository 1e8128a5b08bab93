# Sourced by the scripts that run the real program in a headless sway session of their own (the
# Wayland counterpart of ../session.sh):
#   source sway_session.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR
# Exits 77 (skipped) when sway or one of its tools is not installed; any other trouble is a failure.
# What every desktop's session shares, and the helpers it offers, are in desktop_session.sh.
#
# When it returns, the session is up: sway with one 1280x800 output (HEADLESS-1), no bar, no
# borders, Ctrl+Shift+7 bound to "$bin/morvale --capture-text"; a session bus, PipeWire,
# xdg-desktop-portal (with its wlr and gtk backends), and waybar as the tray's StatusNotifierWatcher
# and host. Besides the shared helpers it offers
#   window_shown TITLE          whether a window titled TITLE (a pattern) is mapped; window_focused
#                               TITLE: whether it has the focus
#   show_image TITLE PATH       the test window with the picture at the output's top-left corner
#   show_text_field TITLE FILE  the test window's text field, focused, at (0,600); its text goes to FILE
#   type_text TEXT              types TEXT into the focused window
#   press_paste                 presses Ctrl+V
#   press_hot_key               presses Ctrl+Shift+7
# A script that defines before_portal before sourcing has it run once the bus and sway are up and
# before xdg-desktop-portal starts (to give the portal other backends). One that sets
# second_output=SCALE gets a second 1280x800 output (HEADLESS-2) to the right of the first, scaled by
# SCALE (its mode is 1280x800 times SCALE).

desktop_tools=(sway swaymsg waybar grim wtype pipewire)
desktop_env=(XDG_CURRENT_DESKTOP=sway WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
    WLR_HEADLESS_OUTPUTS=$([ -n "${second_output:-}" ] && echo 2 || echo 1))
source "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"

# --- The session
spawn pipewire pipewire
wait_for 20 test -S "$work/run/pipewire-0" || fail "PipeWire did not start"

cat >"$work/sway.conf" <<EOF
output HEADLESS-1 resolution 1280x800 position 0 0
$([ -n "${second_output:-}" ] && printf 'output HEADLESS-2 resolution %dx%d position 1280 0 scale %s' \
    "$(awk "BEGIN { print int(1280 * $second_output) }")" "$(awk "BEGIN { print int(800 * $second_output) }")" \
    "$second_output")
default_border none
default_floating_border none
focus_follows_mouse no
xwayland disable
bindsym Ctrl+Shift+7 exec $bin/morvale --capture-text
# The test window's picture fills the screen from the top-left corner; its text field floats below.
for_window [app_id="morvale-test-field"] floating enable, move absolute position 0 600
EOF
spawn sway sway -c "$work/sway.conf"
sway_ready() {
    local socket
    for socket in "$work"/run/wayland-[0-9]; do [ -S "$socket" ] && wayland_display=${socket##*/}; done
    for socket in "$work"/run/sway-ipc.*.sock; do [ -S "$socket" ] && swaysock=$socket; done
    [ -n "${wayland_display:-}" ] && [ -n "${swaysock:-}" ] &&
        as_user swaymsg -s "$swaysock" --pretty -t get_outputs 2>/dev/null | grep -q "Current mode: 1280x800 "
}
wait_for 20 sway_ready || fail "sway did not start"
session_env+=(WAYLAND_DISPLAY="$wayland_display" SWAYSOCK="$swaysock")
as_user dbus-update-activation-environment WAYLAND_DISPLAY SWAYSOCK XDG_CURRENT_DESKTOP XDG_SESSION_TYPE ||
    fail "could not pass the session's environment to D-Bus activation"

# The portals. xdg-desktop-portal-wlr 0.7 can take in a request while it starts and leave it
# unanswered until another message comes: xdg-desktop-portal then waits 25 s for it, and waybar,
# which asks the portal for its settings, waits as well. A ping gets it going.
portal_up() {
    name_has_owner org.freedesktop.impl.portal.desktop.wlr &&
        as_user gdbus call --session --timeout 1 --dest org.freedesktop.impl.portal.desktop.wlr \
            --object-path /org/freedesktop/portal/desktop --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
    name_has_owner org.freedesktop.portal.Desktop
}
# A script can change what the portal offers first: it defines before_portal before sourcing this.
if declare -F before_portal >/dev/null; then
    before_portal || fail "the set-up before the portal failed"
fi
spawn portal gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.StartServiceByName org.freedesktop.portal.Desktop 0
wait_for 20 portal_up || fail "xdg-desktop-portal did not start"

# waybar only as the tray: out of the way, below the windows. Programs register with the watcher
# only when it is there as they start (Qt does not wait for one), so wait for it and its host.
cat >"$work/waybar.json" <<'EOF'
{ "layer": "bottom", "position": "bottom", "height": 20, "exclusive": false, "modules-right": ["tray"] }
EOF
: >"$work/waybar.css"
spawn waybar waybar -c "$work/waybar.json" -s "$work/waybar.css"
wait_for 20 tray_host_up || fail "waybar did not start as the tray's watcher and host"

# --- Helpers
# swaymsg fails when no window meets the criteria.
window_shown() { as_user swaymsg -q "[title=\"^$1\$\"] nop" 2>/dev/null; }
window_focused() { as_user swaymsg -q "[title=\"^$1\$\" con_id=__focused__] nop" 2>/dev/null; }
show_image() {
    [ -x "$bin/morvale-test-window" ] || fail "morvale-test-window is not built"
    spawn "window-$1" "$bin/morvale-test-window" --title "$1" --image "$2"
    wait_for 15 window_shown "$1" || fail "the window $1 did not appear"
}
show_text_field() {
    [ -x "$bin/morvale-test-window" ] || fail "morvale-test-window is not built"
    spawn "window-$1" "$bin/morvale-test-window" --title "$1" --text-field "$2"
    wait_for 15 window_focused "$1" || fail "the text field $1 did not appear with the focus"
}

# wtype brings a keyboard of its own: a client gets its keys right only after a pause for its keymap.
# sway's bindings need none.
type_text() { as_user wtype -s 50 -- "$1"; }
press_paste() { as_user wtype -s 50 -M ctrl -k v -m ctrl; }
press_hot_key() { as_user wtype -M ctrl -M shift -k 7 -m shift -m ctrl; }
