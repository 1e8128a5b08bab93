#!/usr/bin/env bash
# A sway session whose portal offers global shortcuts through a backend that refuses every session
# (as the KDE backend does when installed beside sway's): Morvale says in its log that the portal
# refused and that the desktop's binding is the way to capture, and the binding captures.
#   refusing_portal.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR
set -uo pipefail

backend_name=org.freedesktop.impl.portal.desktop.morvaletest
before_portal() {
    local dir=$work/portals
    mkdir -p "$dir"
    cp /usr/share/xdg-desktop-portal/portals/*.portal "$dir"/ 2>/dev/null
    printf '[portal]\nDBusName=%s\nInterfaces=org.freedesktop.impl.portal.GlobalShortcuts;\nUseIn=sway\n' \
        "$backend_name" >"$dir/morvale-test.portal"
    chmod -R a+rX "$dir"
    as_user dbus-update-activation-environment XDG_DESKTOP_PORTAL_DIR="$dir" || return 1
    [ -x "$bin/morvale-test-portal-backend" ] || fail "morvale-test-portal-backend is not built"
    spawn backend "$bin/morvale-test-portal-backend" "$backend_name"
    wait_for 10 name_has_owner "$backend_name" || fail "the stand-in portal backend did not start"
}

source "$(dirname "$0")/sway_session.sh"

portal_offers_shortcuts() {
    as_user gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
        --method org.freedesktop.DBus.Properties.Get org.freedesktop.portal.GlobalShortcuts version >/dev/null 2>&1
}
portal_offers_shortcuts || fail "the portal offers no GlobalShortcuts interface with the stand-in backend"

show_image code "$fixtures/ocr/d04_ts_light_12px.png"
start_morvale
grep -q "global hot key asked of the GlobalShortcuts portal (its answer follows)" "$log" ||
    fail "the start-up line does not say the hot key was asked of the portal: $(cat "$log")"
wait_for 15 grep -q "CreateSession refused" "$work/logs/backend.log" || fail "the portal did not ask the backend"
wait_for 10 grep -q "the GlobalShortcuts portal refused a session" "$log" ||
    fail "morvale did not say the portal refused: $(cat "$log")"
grep -qF 'bind a desktop shortcut to "morvale --capture-text"' "$log" ||
    fail "morvale did not point to the desktop binding: $(cat "$log")"

# The desktop's binding (Ctrl+Shift+7 runs morvale --capture-text) captures all the same.
keys() { as_user wtype -s 300 "$@"; }
set_clipboard previous
press_hot_key || fail "wtype could not press the hot key"
wait_for 10 selector_up || fail "the binding did not start the region selector"
wait_for 10 window_focused "Morvale region selection" || fail "the region selector did not take the focus"
keys -k Return || fail "wtype could not drive the selector"
# shellcheck disable=SC2046
keys -M ctrl $(repeat 70 -k Left) $(repeat 45 -k Up) -M shift $(repeat 42 -k Right) $(repeat 13 -k Down) \
    -m shift -m ctrl -k Return || fail "wtype could not drive the selector"
copied() { ! clipboard_is previous && clipboard | grep -qF "clearTimeout(timer);"; }
wait_for 30 copied || fail "the capture through the binding copied: $(clipboard)"
kill -0 "$morvale" 2>/dev/null || fail "morvale ended"

echo "PASS"
