#!/usr/bin/env bash
# The real program on a virtual display with trayer as the tray host: "Capture Table → Markdown"
# chosen from the tray menu puts a Markdown table on the clipboard, and with auto-paste switched on in
# the settings file a hot-key capture also types the text into the focused text field; then Quit from
# the menu ends the program cleanly.
# Run under support/xvfb.sh (see tests/CMakeLists.txt). Exits 77 (skipped) when trayer or wish is missing.
#   table_and_paste.sh BIN_DIR FIXTURE_DIR
set -uo pipefail
bin=$1
fixtures=$2

for tool in trayer wish xdotool xclip display xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/tray.sh"
fail() { echo "FAIL: $*"; echo "--- morvale log"; cat "$work/morvale.log" 2>/dev/null; exit 1; }
seed_clipboard() {
    printf 'previous' | xclip -selection clipboard
    wait_for 5 test "$(clipboard)" = previous || fail "could not seed the clipboard"
}
clipboard_changed() { [ "$(clipboard)" != previous ]; }

morvale=
start_morvale() {
    : >"$work/morvale.log"
    "$bin/morvale" >>"$work/morvale.log" 2>&1 &
    morvale=$!
    pids+=($morvale)
    wait_for 15 grep -q "hot key" "$work/morvale.log" || fail "morvale did not start"
}
stop_morvale() {
    kill "$morvale" 2>/dev/null
    wait_for 10 bash -c "! kill -0 $morvale 2>/dev/null" || fail "morvale did not quit on SIGTERM"
}
# Only our Morvale's selector: other tests may run selectors of their own at the same time.
selector_up() { pgrep -P "$morvale" -f morvale-region-select >/dev/null; }
selector_shown() { xdotool search --onlyvisible --classname morvale-region-select >/dev/null 2>&1; }
start_trayer

# --- Capture Table → Markdown from the tray menu
display -geometry +0+0 -title table "$fixtures/ocr/d12_table_grid_13px.png" &
table_viewer=$!
pids+=($table_viewer)
wait_for 10 xdotool search --name '^table$' >/dev/null || fail "table window did not appear"

start_morvale
seed_clipboard
# A left click opens the menu too.
wait_for 15 tray_icon_shown || fail "the tray icon did not appear in trayer"
read -r _ icon_x icon_y <<<"$(tray_icons | head -1)"
xdotool mousemove "$icon_x" "$icon_y" click 1
wait_for 10 menu_open || fail "left-clicking the tray icon did not open the menu"
xdotool key Escape
menu_closed() { ! menu_open; }
wait_for 5 menu_closed || fail "Escape did not close the menu"
choose_menu_row $capture_table_row
wait_for 10 selector_up || fail "the menu row did not start the region selector"
wait_for 10 selector_shown || fail "the region selector did not show"
sleep 0.7
xdotool mousemove 1 1 mousedown 1 mousemove 150 70 mousemove 297 146 mouseup 1
wait_for 30 clipboard_changed || fail "nothing was copied from the table"
text=$(clipboard)
for line in "| --- | --- | --- | --- |" "| Windows |"; do
    grep -qF -- "$line" <<<"$text" || fail "missing \"$line\" in the copied table:
$text"
done
stop_morvale
kill "$table_viewer"

# --- Auto-paste after a hot-key capture (the settings are in INI format: Morvale.ini)
printf '[General]\ntavrin.autopaste=true\n' >"$XDG_CONFIG_HOME/Morvale/Morvale.ini"
display -geometry +0+0 -title code "$fixtures/ocr/d04_ts_light_12px.png" &
pids+=($!)
wait_for 10 xdotool search --name '^code$' >/dev/null || fail "code window did not appear"
# A text field that prints its whole text, between markers, each time it changes.
cat >"$work/target.tcl" <<'EOF'
wm title . paste-target
wm geometry . 400x30+0+300
entry .e -textvariable ::text
pack .e -fill both -expand 1
trace add variable ::text write {apply {args {puts "<<<$::text>>>"; flush stdout}}}
focus -force .e
bind . <Enter> {focus -force .e}
EOF
wish "$work/target.tcl" >"$work/target.out" 2>&1 &
pids+=($!)
wait_for 10 xdotool search --name '^paste-target$' >/dev/null || fail "the text field did not appear"

start_morvale
grep -q "auto-paste through XTest" "$work/morvale.log" || fail "auto-paste is not available"
seed_clipboard
xdotool key ctrl+shift+7
wait_for 10 selector_up || fail "the hot key did not start the region selector"
wait_for 10 selector_shown || fail "the region selector did not show"
sleep 0.7
# Without a window manager the focus goes back to the root when the selector closes; the text field
# takes it back when the pointer enters it. The pointer moves there in the same xdotool call as the
# mouse-up, so well before recognition ends and Morvale types Ctrl+V.
xdotool mousemove 1 1 mousedown 1 mousemove 300 100 mousemove 613 221 mouseup 1 mousemove 100 315
wait_for 30 clipboard_changed || fail "nothing was copied"
text=$(clipboard)
grep -qF "export function debounce" <<<"$text" || fail "the copied text is not the code:
$text"
pasted() { grep -qF "clearTimeout(timer);" "$work/target.out"; }
wait_for 10 pasted || fail "the text field did not receive the text; it printed:
$(cat "$work/target.out")"
grep -qF "<<<export function debounce" "$work/target.out" ||
    fail "the text field's text does not start with the capture:
$(cat "$work/target.out")"

# --- Quit from the menu while the hot key is held: a clean end (no sanitizer report in the build
# that has them), exit status 0.
open_menu
xdotool key ctrl+q
wait_for 10 bash -c "! ps -o stat= -p $morvale | grep -qv '^Z'" || fail "Quit did not end morvale"
wait "$morvale"
status=$?
[ "$status" -eq 0 ] || fail "morvale ended with status $status after Quit"
! grep -qE "Sanitizer|runtime error:" "$work/morvale.log" || fail "a sanitizer report at Quit"

echo "PASS"
