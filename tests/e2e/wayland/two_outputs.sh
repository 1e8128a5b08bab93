#!/usr/bin/env bash
# Two outputs in a headless sway session, the second to the right of the first and scaled by 1.5:
# on each, the region selector's picture of a selection is exactly the output's own pixels there, as
# grim takes them (on the scaled one a 200x100 selection is 300x150 pixels).
#   two_outputs.sh BIN_DIR LIBEXEC_DIR FIXTURE_DIR
set -uo pipefail

second_output=1.5
source "$(dirname "$0")/sway_session.sh"

outputs() { as_user swaymsg -t get_outputs --raw; }
output_focused() {
    outputs | python3 -c "import json, sys; sys.exit(0 if any(o['name'] == '$1' and o['focused'] for o in json.load(sys.stdin)) else 1)"
}
outputs | grep -q '"HEADLESS-2"' || fail "no second output: $(outputs)"

# OUTPUT WIDTH HEIGHT: the test picture on OUTPUT, then a selection of the output's top-left 200x100
# (logical) made from the keyboard; its PNG must be WIDTHxHEIGHT and equal grim's pixels there.
check_output() {
    local output=$1 width=$2 height=$3 png=$work/tmp/selection-$1.png
    as_user swaymsg -q focus output "$output" || fail "cannot focus $output"
    wait_for 5 output_focused "$output" || fail "$output did not take the focus"
    show_image "picture-$output" "$fixtures/ocr/d04_ts_light_12px.png"
    spawn "selector-$output" "$bin/morvale-region-select" -i -o -x "$png"
    local selector=$spawned
    wait_for 10 window_focused "Morvale region selection" || fail "the selector did not take the focus"
    output_focused "$output" || fail "the focused overlay is not on $output"
    # shellcheck disable=SC2046
    as_user wtype -s 300 -k Return $(repeat 70 -M ctrl -k Left -m ctrl) $(repeat 45 -M ctrl -k Up -m ctrl) \
        -k Return || fail "wtype could not drive the selector"
    wait_for 10 test -s "$png" || fail "the selector wrote no picture on $output"
    wait "$selector" 2>/dev/null
    [ "$(identify -format '%wx%h' "$png")" = "${width}x${height}" ] ||
        fail "the selection on $output is $(identify -format '%wx%h' "$png") pixels, not ${width}x${height}"
    as_user grim -o "$output" "$work/tmp/screen-$output.png" || fail "grim could not take $output"
    convert "$work/tmp/screen-$output.png" -crop "${width}x${height}+0+0" +repage "$work/tmp/expected-$output.png"
    local differ
    differ=$(compare -metric AE "$png" "$work/tmp/expected-$output.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "the selection on $output differs from the screen in $differ pixels"
}

check_output HEADLESS-2 300 150
check_output HEADLESS-1 200 100

echo "PASS"
