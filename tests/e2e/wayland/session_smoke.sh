#!/usr/bin/env bash
# The headless sway session the Wayland tests run in: a window's pixels reach a screenshot, text goes
# through the clipboard, the hot key runs the command bound to it, and typed and pasted text reach a
# focused Qt text field. (Starting the session already waits for the tray's watcher and host.)
#   session_smoke.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR
set -uo pipefail

source "$(dirname "$0")/sway_session.sh"

# The hot key binding runs "$bin/morvale --capture-text": a stand-in records its arguments.
printf '#!/bin/sh\necho "$@" >>%s\n' "$work/tmp/hot-key" >"$bin/morvale"
chmod 755 "$bin/morvale"

# --- The test window's picture, pixel for pixel at the top-left corner, on white
picture=$fixtures/ocr/d04_ts_light_12px.png
show_image picture "$picture"
screen_shows_picture() {
    as_user grim "$work/tmp/screen.png" || return 1
    convert "$work/tmp/screen.png" -crop 614x222+0+0 +repage "$work/tmp/corner.png" &&
        compare -metric AE "$picture" "$work/tmp/corner.png" null: 2>/dev/null &&
        [ "$(convert "$work/tmp/screen.png" -format '%[hex:p{900,500}]' info:)" = FFFFFF ]
}
wait_for 10 screen_shows_picture || fail "the screenshot does not show the picture at the top-left on white
(pixels that differ: $(compare -metric AE "$picture" "$work/tmp/corner.png" null: 2>&1))"

# --- The clipboard
[ -z "$(clipboard)" ] || fail "the clipboard is not empty at the start: $(clipboard)"
set_clipboard "Grüße → 1 2  3"

# --- The hot key
press_hot_key || fail "wtype could not press the hot key"
wait_for 5 test -s "$work/tmp/hot-key" || fail "Ctrl+Shift+7 did not run its command"
[ "$(cat "$work/tmp/hot-key")" = --capture-text ] ||
    fail "Ctrl+Shift+7 ran the command with: $(cat "$work/tmp/hot-key")"

# --- Typing and pasting into a text field
field=$work/tmp/field.txt
show_text_field field "$field"
type_text "typed é" || fail "wtype could not type"
field_is() { [ "$(cat "$field" 2>/dev/null)" = "$1" ]; }
wait_for 5 field_is "typed é" || fail "the text field has \"$(cat "$field" 2>/dev/null)\", not the typed text"
set_clipboard " and pasted"
press_paste || fail "wtype could not press Ctrl+V"
wait_for 5 field_is "typed é and pasted" ||
    fail "the text field has \"$(cat "$field" 2>/dev/null)\" after the paste"

echo "PASS"
