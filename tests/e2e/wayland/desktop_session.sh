# Sourced by the session scripts of the Wayland tests (sway_session.sh, gnome_session.sh): the part
# every desktop shares. The sourcing script sets, before sourcing it,
#   desktop_tools   programs the session needs: the test is skipped (77) when one is missing
#   desktop_env     environment of its own for every process of the session (XDG_CURRENT_DESKTOP...)
# and passes BIN_DIR LIBEXEC_DIR FIXTURE_DIR on. When it returns, the session bus runs, and it has set
#   work       the session's folder; logs go to $work/logs/NAME.log
#   bin        the copy of BIN_DIR; libexec, fixtures: the copies of LIBEXEC_DIR and FIXTURE_DIR
# and offers
#   as_user CMD...              runs CMD in the session (its user, environment and bus), in $work
#   spawn NAME CMD...           the same in the background, output to $work/logs/NAME.log; sets
#                               spawned to its pid
#   wait_for SECONDS CMD...     runs CMD every WAIT_INTERVAL seconds (0.2 unless set) until it
#                               succeeds; fails when the time is up
#   fail MESSAGE                prints it and the end of every log, and exits 1
#   name_has_owner NAME         whether NAME is on the session bus
#   tray_host_up                whether a StatusNotifierWatcher with a host is there
#   clipboard                   prints the clipboard's text (nothing when empty)
#   clipboard_is TEXT           whether the clipboard's text is TEXT
#   set_clipboard TEXT          puts TEXT on the clipboard as UTF-8 text, and waits until it is there
#   start_morvale [VAR=VALUE...] starts $bin/morvale (with those variables), not for the first time (no
#                               welcome window), and waits for its start-up line; sets morvale (its
#                               pid) and log (its log)
#   find_tray_menu              waits for the first tray item; sets service and menu_path (its menu)
#   menu_layout [PROPERTY...]   the menu's layout over dbusmenu ("label" unless properties are given)
#   selector_up, selector_gone  whether the region selector runs
#   expect_code_in TEXT         fails unless TEXT has the lines of the code picture the capture tests
#                               show (fixtures/ocr/d04_ts_light_12px.png)
#   repeat N WORD...            prints the words N times, one a line
#
# The desktops refuse to run as root, so under root (as in CI) the session runs as the user
# morvale-test, created when missing; otherwise as the current user. The binaries, helpers and fixtures
# are copied into a world-readable folder, as the build tree may be where that user cannot read
# (/root). On exit every process of the session and every background job of the script ends, and the
# folder is removed.

[ $# -ge 3 ] || { echo "usage: source ${BASH_SOURCE[1]##*/} BIN_DIR LIBEXEC_DIR FIXTURE_DIR" >&2; exit 2; }
for tool in "${desktop_tools[@]}" wl-copy wl-paste dbus-daemon dbus-update-activation-environment gdbus; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
chmod 755 "$work"
touch "$work/started"
spawned=

# Every process of the session carries this in its environment: whatever the desktop, D-Bus
# activation or the program under test starts is found and ended on exit, without touching other
# sessions. The script's own shell never has it.
session_mark=MORVALE_TEST_SESSION=$work
session_processes() {
    grep -lszxF "$session_mark" /proc/[0-9]*/environ | sed 's|^/proc/||; s|/environ$||'
}
# The session's processes end first, so that the runuser before each of them collects its end; then
# the script's other background jobs.
desktop_session_cleanup() {
    local left round
    # wl-copy keeps the text in a folder under /tmp (whatever TMPDIR says) that it removes when it
    # ends by itself, as it does once the clipboard is cleared (on sway and GNOME; on KWin it leaves
    # the folder, which goes below).
    if [[ " ${session_env[*]-} " == *" WAYLAND_DISPLAY="* ]] && [ -n "$(session_processes)" ]; then
        as_user timeout 5 wl-copy --clear >/dev/null 2>&1
        WAIT_INTERVAL=0.1 wait_for 3 no_wl_copy_left
    fi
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
    # xdg-document-portal mounts a FUSE file system at $XDG_RUNTIME_DIR/doc; ended by a signal it
    # usually takes the mount with it, but not always (seen once in a fresh Debian chroot, where the
    # folder then could not be removed).
    # (Read from the mount table: a mount whose server has gone cannot even be looked at.)
    if grep -qF " $work/run/doc " /proc/self/mounts; then
        umount -l "$work/run/doc" 2>/dev/null || fusermount3 -uz "$work/run/doc" 2>/dev/null ||
            fusermount -uz "$work/run/doc" 2>/dev/null
    fi
    # The test user's own copies that outlived the session: nothing else runs as that user. (Run as
    # oneself, the folders of one's own desktop could be among them: those stay.)
    if [ "${session_user:-}" = morvale-test ] && [ "$(id -u)" -eq 0 ]; then
        find /tmp -maxdepth 1 -name 'wl-copy-buffer-*' -user morvale-test -newer "$work/started" \
            -exec rm -rf {} + 2>/dev/null
    fi
    rm -rf --one-file-system "$work"
}
no_wl_copy_left() {
    local pid
    for pid in $(session_processes); do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = wl-copy ] && return 1
    done
    return 0
}
trap desktop_session_cleanup EXIT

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
    XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1
    OMP_THREAD_LIMIT=1
    "${desktop_env[@]}"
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


# --- The session bus
spawn dbus dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/run/bus"
wait_for 20 test -S "$work/run/bus" || fail "the session bus did not start"

name_has_owner() {
    as_user gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}
tray_host_up() {
    as_user gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered \
        2>/dev/null | grep -q true
}
clipboard() { as_user timeout 5 wl-paste --no-newline 2>/dev/null; }
# Morvale waits 150 ms between the new offer and its Ctrl+V. The test window built with
# AddressSanitizer (the suite's second run) is several times slower to take an offer: once, a paste
# that soon reached it while it still took the last one, and Qt 6.4's paste crashed.
clipboard_settle=0.15
ldd "$bin/morvale-test-window" 2>/dev/null | grep -q libasan && clipboard_settle=0.5
set_clipboard() {
    # wl-copy stays in the background to serve the text, away from the caller's output.
    printf '%s' "$1" | as_user wl-copy --type "text/plain;charset=utf-8" >/dev/null 2>>"$work/logs/wl-copy.log" ||
        fail "wl-copy failed"
    wait_for 5 clipboard_is "$1" || fail "could not put \"$1\" on the clipboard"
    # As Morvale does before its Ctrl+V: a moment for the focused window to take the new offer.
    sleep "$clipboard_settle"
}
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
start_morvale() {
    mkdir -p "$work/config/Morvale"
    printf '[General]\ntavrin.onboarded.v1=true\n' >"$work/config/Morvale/Morvale.ini"
    chown -R --reference="$work/config" "$work/config/Morvale" 2>/dev/null
    spawn morvale env "$@" "$bin/morvale"
    morvale=$spawned
    log=$work/logs/morvale.log
    wait_for 15 grep -q "Wayland session" "$log" || fail "morvale did not start"
}
registered_items() {
    as_user gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems
}
find_tray_menu() {
    local item
    # waybar and Plasma list an item as SERVICE/PATH, GNOME's AppIndicator extension as SERVICE@PATH.
    first_item() { item=$(registered_items | grep -o "':[0-9.]*@\?/[^']*'" | head -1 | tr -d "'") && [ -n "$item" ]; }
    wait_for 10 first_item || fail "no tray item registered: $(registered_items 2>&1)"
    service=${item%%[@/]*}
    menu_path=$(as_user gdbus call --session --dest "$service" --object-path "/${item#*/}" \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu | grep -o "'/[^']*'" | tr -d "'")
    [ -n "$menu_path" ] || fail "the tray item $item has no menu"
}
menu_layout() {
    local properties=("${@:-label}") list
    list=$(printf '"%s", ' "${properties[@]}")
    as_user gdbus call --session --dest "$service" --object-path "$menu_path" \
        --method com.canonical.dbusmenu.GetLayout 0 -- -1 "[${list%, }]"
}
selector_up() { pgrep -f "$bin/morvale-region-select" >/dev/null; }
selector_gone() { ! selector_up; }
expect_code_in() {
    local line
    for line in "export function debounce" "clearTimeout(timer);" "timer = setTimeout(() => {"; do
        grep -qF -- "$line" <<<"$1" || fail "missing \"$line\" in:
$1"
    done
}
repeat() { local n=$1 i; shift; for ((i = 0; i < n; i++)); do printf '%s\n' "$@"; done; }
