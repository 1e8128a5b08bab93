#!/usr/bin/env bash
# The real program in a headless sway session: the desktop's Ctrl+Shift+7 binding asks the running
# Morvale for a capture, the region is chosen with the keyboard, the text reaches the clipboard as
# other programs read it (the tray answering while a slow copy runs), and the status word is a
# transient notification; Escape leaves the clipboard, the status item and the notifications alone;
# the tray menu is readable over dbusmenu and its auto-paste row, chosen there, makes the next capture
# land in a focused Qt text field; a second copy quits at once.
#   morvale_capture.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR
set -uo pipefail

source "$(dirname "$0")/sway_session.sh"

show_image code "$fixtures/ocr/d04_ts_light_12px.png"

shown=$work/tmp/shown.txt
# A notification service of the desktop's: Morvale shows its status words there on Wayland.
[ -x "$bin/morvale-test-portal-backend" ] || fail "morvale-test-portal-backend is not built"
spawn notifications "$bin/morvale-test-portal-backend" --notifications
wait_for 10 name_has_owner org.freedesktop.Notifications || fail "the stand-in notification service did not start"
notes=$work/logs/notifications.log
# wl-copy as the desktop's, except that while $hold exists it waits (up to 4 s) for $hold to go first:
# the copy is then as slow as a loaded desktop can make it.
hold=$work/tmp/hold-copy
mkdir -p "$work/tmp/tools"
cat >"$work/tmp/tools/wl-copy" <<EOF
#!/bin/sh
if [ -e "$hold" ]; then
    touch "$hold.seen"
    i=0
    while [ -e "$hold" ] && [ \$i -lt 40 ]; do sleep 0.1; i=\$((i + 1)); done
fi
exec $(command -v wl-copy) "\$@"
EOF
chmod a+rx "$work/tmp/tools" "$work/tmp/tools/wl-copy"
start_morvale MORVALE_SHOWN_TEXTS="$shown" PATH="$work/tmp/tools:$PATH"
grep -q "auto-paste through the virtual keyboard" "$log" || fail "the wrong paste backend: $(cat "$log")"
grep -q "clipboard through wl-copy" "$log" || fail "the wrong clipboard backend: $(cat "$log")"

# --- The tray menu over dbusmenu
find_tray_menu
layout() { menu_layout label toggle-type toggle-state; }
for row in "Capture Text" "Capture Table → Markdown" "Auto-paste after capture" "Quit"; do
    layout | grep -qF "'label': <'$row" || fail "the tray menu has no \"$row\" row:
$(layout)"
done

# The switch is a check box while it is off.
autopaste_row=$(layout | grep -oE "\{[^}]*'Auto-paste after capture'[^}]*\}")
grep -qF "'toggle-type': <'checkmark'>" <<<"$autopaste_row" && grep -qF "'toggle-state': <0>" <<<"$autopaste_row" ||
    fail "the auto-paste row is no check box while off: $autopaste_row"

# --- Keyboard selection over the picture (the overlay starts a 200x100 selection in the middle of the
# screen; it is pushed into the corner and grown past the picture's 613x221 pixels)
selector_focused() { window_focused "Morvale region selection"; }
keys() { as_user wtype -s 300 "$@"; }
select_picture() {
    keys -k Return || return 1
    # shellcheck disable=SC2046
    keys -M ctrl $(repeat 70 -k Left) $(repeat 45 -k Up) -M shift $(repeat 42 -k Right) $(repeat 13 -k Down) \
        -m shift -m ctrl -k Return
}
start_capture() {
    press_hot_key || fail "wtype could not press the hot key"
    wait_for 10 selector_up || fail "the hot key did not start the region selector"
    wait_for 10 selector_focused || fail "the region selector did not take the focus"
}

set_clipboard previous

# Escape: nothing copied.
start_capture
keys -k Escape
wait_for 10 selector_gone || fail "the selector did not end on Escape"
sleep 1
clipboard_is previous || fail "Escape changed the clipboard to: $(clipboard)"
! grep -q "^status" "$shown" 2>/dev/null || fail "Escape showed a status word: $(cat "$shown")"
! grep -q "^notify" "$notes" || fail "Escape showed a notification: $(cat "$notes")"

# A capture: the text on the clipboard, as wl-paste reads it, also after the selector has gone. The
# copy is held up a while; the tray menu answers meanwhile (the main thread does not wait for it).
touch "$hold"
start_capture
select_picture || fail "wtype could not drive the selector"
wait_for 30 test -e "$hold.seen" || fail "the capture did not reach the clipboard"
as_user timeout 3 gdbus call --session --dest "$service" --object-path "$menu_path" \
    --method com.canonical.dbusmenu.GetLayout 0 -- -1 '["label"]' >/dev/null ||
    fail "the tray menu did not answer while the text was being copied"
rm -f "$hold"
not_previous() { ! clipboard_is previous && [ -n "$(clipboard)" ]; }
wait_for 30 not_previous || fail "nothing was copied"
expect_code_in "$(clipboard)"
kill -0 "$morvale" 2>/dev/null || fail "morvale ended during the capture"
# The word as a transient notification, closed when the word goes.
wait_for 5 grep -q "^notify [0-9]* 0 Copied ✓ transient=true$" "$notes" ||
    fail "no \"Copied ✓\" notification: $(cat "$notes")"
copied_id=$(grep -m1 "^notify [0-9]* 0 Copied" "$notes" | cut -d' ' -f2)
wait_for 5 grep -qx "close $copied_id" "$notes" || fail "the notification stayed: $(cat "$notes")"
[ -z "$(ls -A "$work/tmp" | grep tavrin-)" ] || fail "a capture file was left behind"

# --- Auto-paste, switched on from the tray menu, into a focused text field
# The same tray item as at the start: Morvale registers it once.
autopaste_id=$(layout | grep -oE "\(([0-9]+), \{[^}]*'label': <'Auto-paste after capture'" | grep -oE '^\([0-9]+' | tr -d '(')
[ -n "$autopaste_id" ] || fail "no id for the auto-paste row in $service $menu_path:
$(layout 2>&1)"
as_user gdbus call --session --dest "$service" --object-path "$menu_path" \
    --method com.canonical.dbusmenu.Event "$autopaste_id" clicked '<0>' 0 >/dev/null ||
    fail "the menu did not take the click"
wait_for 5 grep -qx "tavrin.autopaste=true" "$work/config/Morvale/Morvale.ini" ||
    fail "auto-paste was not switched on: $(cat "$work/config/Morvale/Morvale.ini")"

field=$work/tmp/field.txt
show_text_field field "$field"
start_capture
select_picture || fail "wtype could not drive the selector"
has_code() { grep -qF "clearTimeout(timer);" "$field" 2>/dev/null; }
wait_for 30 has_code || fail "the capture was not pasted into the focused field: \"$(cat "$field" 2>/dev/null)\""
expect_code_in "$(cat "$field")"

# Windows Morvale showed: none but its menu (the welcome window stayed closed).
! grep "^window" "$shown" 2>/dev/null | grep -v "Capture Text" || fail "windows were shown: $(cat "$shown")"

# --- A second copy quits at once and leaves the first running.
as_user timeout 10 "$bin/morvale" || fail "the second copy did not quit cleanly"
kill -0 "$morvale" 2>/dev/null || fail "the first copy is gone"

echo "PASS"
