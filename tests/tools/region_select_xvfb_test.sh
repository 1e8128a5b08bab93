#!/usr/bin/env bash
# Drives morvale-region-select on the X display in DISPLAY (tests/support/xvfb.sh gives it a fresh one,
# a single 1280x800 screen) with xdotool, and checks what it writes and that it always exits.
#
# usage: region_select_xvfb_test.sh PATH-TO-morvale-region-select
#
# The picture on screen is black with white 200x100 blocks at (100,100) and (740,100) and a white
# 100x100 block at (540,100) against x = 640, where the two-screen cases split the display. A
# correct selection of a block is all white: an image one pixel off, or taken from the dimmed
# overlay instead of the frozen screen, shows it.
set -u

selector=$1
work=$(mktemp -d)
picture_pid=
selector_pid=
cleanup() {
    [ -n "$selector_pid" ] && kill "$selector_pid" 2>/dev/null
    [ -n "$picture_pid" ] && kill "$picture_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
pass() {
    echo "ok: $1"
    passed=$((passed + 1))
}
fail() {
    echo "FAIL: $1: $2"
    failed=$((failed + 1))
}

# Polls COMMAND every 50 ms, at most TRIES times, until it succeeds.
poll() {
    local tries=$1
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
running() { kill -0 "$selector_pid" 2>/dev/null; }
exited() { ! running; }

# --- the picture -------------------------------------------------------------------------------

convert -size 1280x400 xc:black -fill white \
    -draw "rectangle 100,100 299,199" -draw "rectangle 740,100 939,199" \
    -draw "rectangle 540,100 639,199" "$work/picture.png" || exit 1
display -geometry +0+0 -borderwidth 0 -title morvale-test-picture "$work/picture.png" &
picture_pid=$!
poll 400 window_shown '^morvale-test-picture$' || {
    echo "FAIL: the test picture did not appear"
    exit 1
}
sleep 0.3 # let display paint it

# --- cases -------------------------------------------------------------------------------------

# One case a line: name | environment (or -) | xdotool commands | expected PNG | exit status
#   expected PNG: WIDTHxHEIGHT and the number of white pixels in it, or "none" for no file.
single_screen_cases=(
    "drag down and right|-|mousemove 100 100 mousedown 1 mousemove 300 200 mouseup 1|200x100 20000|0"
    "drag up and left|-|mousemove 300 200 mousedown 1 mousemove 100 100 mouseup 1|200x100 20000|0"
    "drag at scale 2 keeps device pixels|QT_SCALE_FACTOR=2|mousemove 100 100 mousedown 1 mousemove 300 200 mouseup 1|200x100 20000|0"
    "enter places a selection, enter confirms|-|mousemove 200 150 key Return key Return|200x100 20000|0"
    "keys move and resize|-|mousemove 200 150 key Return ctrl+Right ctrl+shift+Left Left shift+Right shift+Down Return|191x101 19100|0"
    "escape|-|mousemove 100 100 key Escape|none|0"
    "escape while dragging|-|mousemove 100 100 mousedown 1 mousemove 300 200 key Escape mouseup 1|none|0"
    "escape with a keyboard selection|-|mousemove 200 150 key Return key Escape|none|0"
    "click without a drag|-|mousemove 100 100 click 1|none|0"
    "drag shorter than the threshold|-|mousemove 100 100 mousedown 1 mousemove 102 100 mouseup 1|none|0"
    "right click|-|mousemove 100 100 click 3|none|0"
    "right click while dragging|-|mousemove 100 100 mousedown 1 mousemove 300 200 click 3 mouseup 1|none|0"
)

# The screen split into two 640x800 monitors, 640 apart.
two_screen_cases=(
    "drag on the second screen|-|mousemove 740 100 mousedown 1 mousemove 940 200 mouseup 1|200x100 20000|0"
    "drag across screens stops at the edge|-|mousemove 540 100 mousedown 1 mousemove 800 200 mouseup 1|100x100 10000|0"
    "enter on the second screen|-|mousemove 840 150 key Return key Return|200x100 20000|0"
    "second screen at scale 2|QT_SCREEN_SCALE_FACTORS=1;2|mousemove 740 100 mousedown 1 mousemove 940 200 mouseup 1|200x100 20000|0"
    "escape on the second screen|-|mousemove 840 150 key Escape|none|0"
)

# run_case NAME ENV ACTIONS EXPECTED STATUS [OUTPUT]
run_case() {
    local name=$1 envs=$2 actions=$3 expected=$4 status=$5
    local dir="$work/case"
    local out=${6:-$dir/out.png}
    rm -rf "$dir" && mkdir "$dir"
    [ "$envs" = - ] && envs=

    # shellcheck disable=SC2086 # the environment assignments and xdotool commands split on spaces
    env $envs "$selector" -i -o -x "$out" 2>"$work/stderr" &
    selector_pid=$!
    if ! poll 100 window_shown '^Morvale region selection$'; then
        fail "$name" "no selection window; stderr: $(cat "$work/stderr")"
        return
    fi
    sleep 0.3 # the window takes the pointer and keyboard grabs once it is mapped

    # shellcheck disable=SC2086
    xdotool $actions
    if ! poll 100 exited; then
        fail "$name" "still running 5 s after the input"
        kill "$selector_pid"
        wait "$selector_pid" 2>/dev/null
        selector_pid=
        return
    fi
    wait "$selector_pid"
    local got_status=$?
    selector_pid=

    local got=none
    [ -e "$out" ] && got=$(identify -format '%wx%h %[fx:round(mean*w*h)]' "$out" 2>&1)
    local leftovers
    leftovers=$(find "$dir" -mindepth 1 ! -path "$out" 2>/dev/null)
    if [ "$got_status" != "$status" ]; then
        fail "$name" "exit status $got_status, expected $status; stderr: $(cat "$work/stderr")"
    elif [ "$got" != "$expected" ]; then
        fail "$name" "got $got, expected $expected"
    elif [ -n "$leftovers" ]; then
        fail "$name" "left files behind: $leftovers"
    else
        pass "$name"
    fi
}

run_cases() {
    local row name envs actions expected status
    for row in "$@"; do
        IFS='|' read -r name envs actions expected status <<<"$row"
        run_case "$name" "$envs" "$actions" "$expected" "$status"
    done
}

# Arguments other than -i -o -x PATH: usage on stderr, status 2, nothing written.
for args in "" "-i -o -x" "-i -o $work/bad.png" "-o -i -x $work/bad.png" "-i -o -x $work/bad.png extra"; do
    # shellcheck disable=SC2086
    "$selector" $args >/dev/null 2>"$work/stderr"
    status=$?
    if [ "$status" = 2 ] && grep -q '^usage:' "$work/stderr" && [ ! -e "$work/bad.png" ]; then
        pass "arguments '$args' refused"
    else
        fail "arguments '$args'" "status $status, stderr: $(cat "$work/stderr")"
    fi
done

run_cases "${single_screen_cases[@]}"

# An output that cannot be written: an error and status 1.
run_case "unwritable output" - "mousemove 100 100 mousedown 1 mousemove 300 200 mouseup 1" none 1 \
    "$work/no-such-directory/out.png"
if ! grep -q 'cannot write' "$work/stderr"; then
    fail "unwritable output" "no error on stderr"
fi

if command -v xrandr >/dev/null; then
    xrandr --setmonitor LEFT 640/169x800/211+0+0 screen >/dev/null &&
        xrandr --setmonitor RIGHT 640/169x800/211+640+0 none >/dev/null || exit 1
    run_cases "${two_screen_cases[@]}"
else
    echo "skipped: two-screen cases (no xrandr to split the display)"
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
