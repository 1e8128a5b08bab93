# Sourced by the scripts that run the real program in a headless sway session of their own (the
# Wayland counterpart of ../session.sh):
#   source sway_session.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR
# Exits 77 (skipped) when sway or one of its tools is not installed; any other trouble is a failure.
#
# sway refuses to run as root, so under root (as in CI) the session runs as the user morvale-test,
# created when missing; otherwise as the current user. The binaries, helpers and fixtures are copied
# into a world-readable folder, as the build tree may be where that user cannot read (/root).
#
# When it returns, the session is up: sway with one 1280x800 output (HEADLESS-1), no bar, no
# borders, Ctrl+Shift+7 bound to "$bin/morvale --capture-text"; a session bus, PipeWire,
# xdg-desktop-portal (with its wlr and gtk backends), and waybar as the tray's StatusNotifierWatcher
# and host. It sets
#   work       the session's folder; logs go to $work/logs/NAME.log
#   bin        the copy of BIN_DIR; libexec, fixtures: the copies of LIBEXEC_DIR and FIXTURE_DIR
# and offers
#   as_user CMD...              runs CMD in the session (its user, environment and bus), in $work
#   spawn NAME CMD...           the same in the background, output to $work/logs/NAME.log; sets
#                               spawned to its pid
#   wait_for SECONDS CMD...     runs CMD every WAIT_INTERVAL seconds (0.2 unless set) until it
#                               succeeds; fails when the time is up
#   fail MESSAGE                prints it and the end of every log, and exits 1
#   clipboard                   prints the clipboard's text (nothing when empty)
#   clipboard_is TEXT           whether the clipboard's text is TEXT
#   set_clipboard TEXT          puts TEXT on the clipboard as UTF-8 text, and waits until it is there
#   window_shown TITLE          whether a window titled TITLE (a pattern) is mapped; window_focused
#                               TITLE: whether it has the focus
#   show_image TITLE PATH       the test window with the picture at the output's top-left corner
#   show_text_field TITLE FILE  the test window's text field, focused, at (0,600); its text goes to FILE
#   type_text TEXT              types TEXT into the focused window
#   press_paste                 presses Ctrl+V
#   press_hot_key               presses Ctrl+Shift+7
# A script that defines before_portal before sourcing has it run once the bus and sway are up and
# before xdg-desktop-portal starts (to give the portal other backends).
# On exit every process of the session and every background job of the script ends, and the folder
# is removed.

[ $# -ge 3 ] || { echo "usage: source sway_session.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR" >&2; exit 2; }
for tool in sway swaymsg waybar grim wl-copy wl-paste wtype dbus-daemon dbus-update-activation-environment \
    pipewire gdbus; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
chmod 755 "$work"
spawned=

# Every process of the session carries this in its environment: whatever sway, D-Bus activation or
# the program under test starts is found and ended on exit, without touching other sessions. The
# script's own shell never has it.
session_mark=MORVALE_TEST_SESSION=$work
session_processes() {
    grep -lszxF "$session_mark" /proc/[0-9]*/environ | sed 's|^/proc/||; s|/environ$||'
}
# The session's processes end first, so that the runuser before each of them collects its end; then
# the script's other background jobs.
sway_session_cleanup() {
    local left round
    for round in 1 2 3 4 5 6 7 8 9 10 last; do
        left=$(session_processes)
        [ -z "$left" ] && break
        if [ "$round" = last ]; then
            echo "killing what is left of the session: $(ps -o pid=,args= -p ${left//$'\n'/,})" >&2
            kill -KILL $left 2>/dev/null
        else
            kill $left 2>/dev/null
            sleep 0.3
        fi
    done
    kill $(jobs -p) 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap sway_session_cleanup EXIT

fail() {
    local log
    echo "FAIL: $*"
    for log in "$work"/logs/*.log; do
        [ -s "$log" ] || continue
        echo "--- end of $(basename "$log")"
        tail -n 25 "$log"
    done
    exit 1
}

wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep "${WAIT_INTERVAL:-0.2}"
    done
}

# --- The user and the copies
if [ "$(id -u)" -eq 0 ]; then
    session_user=morvale-test
    if ! id -u "$session_user" >/dev/null 2>&1; then
        useradd --create-home --shell /bin/bash "$session_user" 2>/dev/null ||
            id -u "$session_user" >/dev/null 2>&1 || fail "could not create the user $session_user"
    fi
else
    session_user=$(id -un)
fi

bin=$work/bin libexec=$work/libexec/morvale fixtures=$work/fixtures
mkdir -p "$bin" "$libexec" "$fixtures" "$work"/{run,config,data,cache,tmp,home,logs}
cp -a "$1"/. "$bin" || fail "could not copy $1"
# The binaries find their helpers by the same relative path as in the build tree.
[ -d "$2" ] && { cp -a "$2"/. "$libexec" || fail "could not copy $2"; }
cp -a "$3"/. "$fixtures" || fail "could not copy $3"
chmod -R a+rX "$bin" "$work/libexec" "$fixtures"
[ "$(id -u)" -eq 0 ] && chown -R "$session_user:" "$work"/{run,config,data,cache,tmp,home,logs}
chmod 700 "$work/run"

session_env=(
    "$session_mark"
    HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    XDG_CACHE_HOME="$work/cache" TMPDIR="$work/tmp"
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/bus"
    XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
    QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1
    OMP_THREAD_LIMIT=1
)
if [ "$(id -u)" -eq 0 ]; then
    session_run=(runuser -u "$session_user" -- env -C "$work" -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK)
else
    session_run=(env -C "$work" -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK)
fi

as_user() { "${session_run[@]}" "${session_env[@]}" "$@"; }
spawn() {
    local name=$1
    shift
    "${session_run[@]}" "${session_env[@]}" "$@" >>"$work/logs/$name.log" 2>&1 </dev/null &
    spawned=$!
}

# --- The session
spawn dbus dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/run/bus"
wait_for 20 test -S "$work/run/bus" || fail "the session bus did not start"
spawn pipewire pipewire
wait_for 20 test -S "$work/run/pipewire-0" || fail "PipeWire did not start"

cat >"$work/sway.conf" <<EOF
output HEADLESS-1 resolution 1280x800 position 0 0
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
name_has_owner() {
    as_user gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}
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
tray_host_up() {
    as_user gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered \
        2>/dev/null | grep -q true
}
wait_for 20 tray_host_up || fail "waybar did not start as the tray's watcher and host"

# --- Helpers
clipboard() { as_user timeout 5 wl-paste --no-newline 2>/dev/null; }
set_clipboard() {
    # wl-copy stays in the background to serve the text, away from the caller's output.
    printf '%s' "$1" | as_user wl-copy --type "text/plain;charset=utf-8" >/dev/null 2>>"$work/logs/wl-copy.log" ||
        fail "wl-copy failed"
    wait_for 5 clipboard_is "$1" || fail "could not put \"$1\" on the clipboard"
    # As Morvale does before its Ctrl+V: a moment for the focused window to take the new offer.
    sleep 0.15
}
clipboard_is() { [ "$(clipboard)" = "$1" ]; }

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
