#!/usr/bin/env bash
# The real program on a virtual display: the hot key starts a capture, a drag over a window showing
# code puts its text on the clipboard, Escape leaves the clipboard and the status item alone, and a
# second copy of the program quits at once. Run under support/xvfb.sh (see tests/CMakeLists.txt).
#   text_capture.sh BIN_DIR FIXTURE_DIR
set -uo pipefail
bin=$1
fixtures=$2

source "$(dirname "$0")/session.sh"
fail() { echo "FAIL: $*"; echo "--- morvale log"; cat "$work/morvale.log" 2>/dev/null; exit 1; }

# A window showing code at the top-left corner (no window manager: it stays where it is put).
display -geometry +0+0 -title fixture "$fixtures/ocr/d04_ts_light_12px.png" &
pids+=($!)
wait_for 10 xdotool search --name fixture >/dev/null || fail "fixture window did not appear"

MORVALE_SHOWN_TEXTS="$work/shown.txt" "$bin/morvale" >"$work/morvale.log" 2>&1 &
morvale=$!
pids+=($morvale)
wait_for 15 grep -q "hot key" "$work/morvale.log" || fail "morvale did not start"
sleep 0.5

printf 'previous' | xclip -selection clipboard
wait_for 5 test "$(clipboard)" = previous || fail "could not seed the clipboard"

# Only our Morvale's selector: other tests may run selectors of their own at the same time.
selector_up() { pgrep -P "$morvale" -f morvale-region-select >/dev/null; }
selector_gone() { ! selector_up; }
# The selector's window is on screen; its keyboard and mouse grabs follow within moments.
selector_shown() { xdotool search --onlyvisible --classname morvale-region-select >/dev/null 2>&1; }

# Escape: nothing is copied, nothing left behind.
xdotool key ctrl+shift+7
wait_for 10 selector_up || fail "the hot key did not start the region selector"
wait_for 10 selector_shown || fail "the region selector did not show"
# The keyboard grab may take a moment on a busy machine: Escape until the selector is gone.
escape_and_check() { xdotool key Escape; sleep 0.3; selector_gone; }
wait_for 10 escape_and_check || fail "the selector did not end on Escape"
sleep 1
[ "$(clipboard)" = previous ] || fail "Escape changed the clipboard to: $(clipboard)"
# ... nor the status item: no word was shown (MORVALE_SHOWN_TEXTS reports every one).
! grep -q "^status" "$work/shown.txt" 2>/dev/null || fail "Escape showed a status word: $(cat "$work/shown.txt")"

# A drag over the code: its text lands on the clipboard.
xdotool key ctrl+shift+7
wait_for 10 selector_up || fail "the hot key did not start the region selector a second time"
wait_for 10 selector_shown || fail "the region selector did not show a second time"
sleep 0.7
xdotool mousemove 1 1 mousedown 1 mousemove 300 100 mousemove 613 221 mouseup 1
wait_for 20 bash -c '[ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" != previous ]' ||
    fail "nothing was copied"
text=$(clipboard)
for line in "export function debounce" "clearTimeout(timer);" "timer = setTimeout(() => {"; do
    grep -qF -- "$line" <<<"$text" || fail "missing \"$line\" in the copied text:
$text"
done
[ -z "$(ls -A "$TMPDIR" | grep tavrin- )" ] || fail "a capture file was left in $TMPDIR"
wait_for 5 grep -qx "status	Copied ✓" "$work/shown.txt" || fail "no \"Copied ✓\" shown: $(cat "$work/shown.txt")"

# A second copy quits at once and leaves the first running.
timeout 10 "$bin/morvale" >"$work/second.log" 2>&1 || fail "the second copy did not quit cleanly"
kill -0 "$morvale" 2>/dev/null || fail "the first copy is gone"
[ "$(clipboard)" = "$text" ] || fail "the clipboard changed when the second copy started"

echo "PASS"
