#!/usr/bin/env bash
# Many pastes in a row into a focused Qt text field, each made as a capture makes it: a window takes
# the focus and ends (the region selector), the text is put on the clipboard with wl-copy and read
# back with wl-paste until it is there, then Ctrl+V goes through wtype with Morvale's own arguments.
# The receiving window must survive every one and get every text.
#   paste_stress.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR [COUNT]     (COUNT: 25 unless given)
set -uo pipefail

count=${4:-25}
source "$(dirname "$0")/sway_session.sh"

field=$work/tmp/field.txt
show_text_field field "$field"
window=$spawned
expected=
for i in $(seq 1 "$count"); do
    text=" p$i"
    expected+=$text
    spawn "selector-$i" "$bin/morvale-test-window" --title "selector-$i" --image "$fixtures/ocr/d04_ts_light_12px.png"
    selector=$spawned
    wait_for 10 window_focused "selector-$i" || fail "the stand-in selector $i did not take the focus"
    kill "$selector"
    set_clipboard "$text"
    as_user wtype -s 200 -M ctrl -k v -m ctrl || fail "wtype could not press Ctrl+V (paste $i)"
    got_it() { [ "$(cat "$field" 2>/dev/null)" = "$expected" ]; }
    wait_for 10 got_it || fail "paste $i: the field has \"$(cat "$field" 2>/dev/null)\""
    kill -0 "$window" 2>/dev/null || fail "the text field's window ended at paste $i"
done
echo "PASS ($count pastes)"
