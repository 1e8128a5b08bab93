#!/usr/bin/env bash
# Drives morvale-region-select on Wayland with wtype, in a headless sway session, and checks what it
# writes and that it always exits.
#
# usage: region_select_sway_test.sh PATH-TO-morvale-region-select
#
# With WAYLAND_DISPLAY and SWAYSOCK set, the cases run in that session (its first output must be
# at scale 1). Without them the script starts a session of its own (sway refuses to run as root,
# so run it as an ordinary user), with PipeWire for the screenshot portal, and then also runs the
# cases that change the outputs: scale 2, and a second screen. Exit status 77: a tool is missing.
#
# There is no pointer in a headless session: the keyboard does everything, and Enter starts its
# selection at the centre of the focused screen. The picture on screen is black with a white
# 300x200 block in the top-left corner and a white 200x100 block where that default selection
# lands, so a correct selection of a block is all white, and one a pixel off, or taken from the
# dimmed overlay instead of the frozen screen, is not.
set -u

selector=$1
for tool in sway swaymsg swaybg grim wtype jq convert identify; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool not found"
        exit 77
    fi
done

work=$(mktemp -d)
chmod 755 "$work" # the portal's own processes read the picture from here
selector_pid=
own_session=
session_pids=()
all_gone() {
    local pid
    for pid in "$@"; do
        kill -0 "$pid" 2>/dev/null && return 1
    done
    return 0
}
cleanup() {
    [ -n "$selector_pid" ] && kill "$selector_pid" 2>/dev/null
    local -a pids=("${session_pids[@]}")
    if [ -n "$own_session" ]; then
        # And whatever the buses in our runtime directory started: the portals and their helpers.
        mapfile -t -O "${#pids[@]}" pids < <(grep -lsz "^DBUS_STARTER_ADDRESS=unix:path=$XDG_RUNTIME_DIR/" \
            /proc/[0-9]*/environ | cut -d/ -f3)
    fi
    [ "${#pids[@]}" -gt 0 ] && kill "${pids[@]}" 2>/dev/null
    if [ -n "$own_session" ]; then
        # The document portal's file system, mounted in the runtime directory, goes with it.
        poll 60 all_gone "${pids[@]}"
        mountpoint -q "$XDG_RUNTIME_DIR/doc" 2>/dev/null && fusermount3 -uz "$XDG_RUNTIME_DIR/doc"
    fi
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

# --- the session -------------------------------------------------------------------------------

if [ -z "${WAYLAND_DISPLAY:-}" ] || [ -z "${SWAYSOCK:-}" ]; then
    if [ "$(id -u)" = 0 ]; then
        echo "FAIL: sway does not run as root; run this as an ordinary user"
        exit 1
    fi
    own_session=1
    export XDG_RUNTIME_DIR=$work/run
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman XDG_CURRENT_DESKTOP=sway
    printf 'output HEADLESS-1 resolution 1280x800\ndefault_border none\n' >"$work/sway.conf"

    session_pids+=("$(dbus-daemon --session --fork --print-pid --address="$DBUS_SESSION_BUS_ADDRESS")")
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    session_pids+=($!)
    socket_ready() { ls "$XDG_RUNTIME_DIR"/wayland-* "$XDG_RUNTIME_DIR"/sway-ipc.*.sock >/dev/null 2>&1; }
    if ! poll 200 socket_ready; then
        echo "FAIL: sway did not start: $(cat "$work/sway.log")"
        exit 1
    fi
    for socket in "$XDG_RUNTIME_DIR"/wayland-*; do
        [ -S "$socket" ] && WAYLAND_DISPLAY=$(basename "$socket")
    done
    SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
    export WAYLAND_DISPLAY SWAYSOCK
    if command -v pipewire >/dev/null; then
        pipewire >"$work/pipewire.log" 2>&1 &
        session_pids+=($!)
    fi
    dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP
fi
export QT_QPA_PLATFORM=wayland
unset DISPLAY

outputs() { swaymsg -t get_outputs; }
first_output=$(outputs | jq -r '.[0].name')
read -r width height scale <<<"$(outputs | jq -r '.[0] | "\(.rect.width) \(.rect.height) \(.scale)"')"
if [ "$scale" != 1 ] || [ "$width" -lt 400 ] || [ "$height" -lt 300 ]; then
    echo "FAIL: $first_output is ${width}x$height at scale $scale; the cases need scale 1 and 400x300 or more"
    exit 1
fi

# --- the picture -------------------------------------------------------------------------------

cx=$((width / 2 - 100))
cy=$((height / 2 - 50))
convert -size "${width}x$height" xc:black -fill white -draw "rectangle 0,0 299,199" \
    -draw "rectangle $cx,$cy $((cx + 199)),$((cy + 99))" "$work/picture.png" || exit 1
show_picture() {
    swaymsg output '*' bg "$work/picture.png" stretch >/dev/null
    sleep 0.5 # let swaybg draw it
}
show_picture

# A grim that fails, as on a compositor without wlr-screencopy.
mkdir "$work/bin"
printf '#!/bin/sh\necho "compositor does not support screencopy" >&2\nexit 1\n' >"$work/bin/grim"
chmod +x "$work/bin/grim"

# --- cases -------------------------------------------------------------------------------------

# One case a line: name | environment (or -) | keys (or -) | expected PNG | exit status
#   keys: KEY or MOD+...+KEY (wtype names), with *N to repeat it.
#   expected PNG: WIDTHxHEIGHT and the number of white pixels in it, or "none" for no file.
cases=(
    "enter centres a selection on the screen, enter confirms|-|Return Return|200x100 20000|0"
    "ctrl+arrows to the corner, ctrl+shift+arrows grow|-|Return ctrl+Left*60 ctrl+Up*40 ctrl+shift+Right*11 ctrl+shift+Down*11 Return|310x210 60000|0"
    "keys move and resize|-|Return ctrl+Right ctrl+shift+Left Left shift+Right shift+Down Return|191x101 19100|0"
    "arrows without a selection do nothing|-|Left shift+Right Return Return|200x100 20000|0"
    "escape|-|Escape|none|0"
    "escape with a keyboard selection|-|Return Escape|none|0"
    "grim forced|MORVALE_SCREEN_GRABBER=grim|Return Return|200x100 20000|0"
)
failure_cases=(
    "unknown grabber|MORVALE_SCREEN_GRABBER=scrot|-|none|1"
    "grim failing and no portal|PATH=$work/bin:$PATH DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus|-|none|1"
)
portal_cases=(
    "portal forced|MORVALE_SCREEN_GRABBER=portal|Return Return|200x100 20000|0"
    "grim failing falls back to the portal|PATH=$work/bin:$PATH|Return Return|200x100 20000|0"
    "escape with the portal|MORVALE_SCREEN_GRABBER=portal|Return Escape|none|0"
)
scale_2_cases=(
    "enter at scale 2 selects device pixels|-|Return Return|400x200 20000|0"
    "corner at scale 2|-|Return ctrl+Left*60 ctrl+Up*40 ctrl+shift+Right*5 ctrl+shift+Down*5 Return|500x300 60000|0"
)
two_screen_cases=(
    "enter on the focused screen|-|Return Return|200x100 20000|0"
    "escape with two screens|-|Escape|none|0"
)
two_screen_portal_cases=(
    "portal picture cut into two screens|MORVALE_SCREEN_GRABBER=portal|Return ctrl+Left*60 ctrl+Up*40 ctrl+shift+Right*11 ctrl+shift+Down*11 Return|310x210 60000|0"
)

# wtype arguments for the keys of a case. Each run of wtype brings a new virtual keyboard, whose
# first key is lost if it comes before the client has bound it: hence the pause first.
wtype_args() {
    local token key count i m
    local -a mods args=(-s 300)
    for token in $1; do
        count=1
        if [[ $token == *'*'* ]]; then
            count=${token##*\*}
            token=${token%\**}
        fi
        IFS=+ read -r -a mods <<<"$token"
        key=${mods[-1]}
        unset 'mods[-1]'
        for ((i = 0; i < count; i++)); do
            for m in "${mods[@]}"; do args+=(-M "$m"); done
            args+=(-k "$key")
            for m in "${mods[@]}"; do args+=(-m "$m"); done
        done
    done
    printf '%s\n' "${args[@]}"
}

overlays() {
    swaymsg -t get_tree |
        jq '[.. | select(.name? == "Morvale region selection" and .fullscreen_mode == 1)] |
            "\(length) \(map(select(.focused)) | length)"' -r
}
# One fullscreen overlay per output, one of them focused.
overlays_shown() { [ "$(overlays)" = "$(outputs | jq length) 1" ]; }
running() { kill -0 "$selector_pid" 2>/dev/null; }
exited() { ! running; }

# run_case NAME ENV KEYS EXPECTED STATUS [OUTPUT]
run_case() {
    local name=$1 envs=$2 keys=$3 expected=$4 status=$5
    local dir="$work/case"
    local out=${6:-$dir/out.png}
    rm -rf "$dir" && mkdir "$dir"
    [ "$envs" = - ] && envs=

    # shellcheck disable=SC2086 # the environment assignments split on spaces
    env $envs "$selector" -i -o -x "$out" 2>"$work/stderr" &
    selector_pid=$!
    if [ "$keys" != - ]; then
        if ! poll 200 overlays_shown; then
            fail "$name" "overlays: $(overlays) for $(outputs | jq length) outputs; stderr: $(cat "$work/stderr")"
            kill "$selector_pid"
            wait "$selector_pid" 2>/dev/null
            selector_pid=
            return
        fi
        local -a args
        mapfile -t args < <(wtype_args "$keys")
        wtype "${args[@]}"
    fi
    if ! poll 200 exited; then
        fail "$name" "still running 10 s after the input"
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
    local row name envs keys expected status
    for row in "$@"; do
        IFS='|' read -r name envs keys expected status <<<"$row"
        run_case "$name" "$envs" "$keys" "$expected" "$status"
    done
}

expect_stderr() {
    local name=$1 pattern=$2
    grep -q -- "$pattern" "$work/stderr" || fail "$name" "no '$pattern' on stderr: $(cat "$work/stderr")"
}

# The portal saves its picture as a file and names it in its answer; the selector removes it.
watch_portal() {
    dbus-monitor "type='signal',interface='org.freedesktop.portal.Request',member='Response'" \
        >"$work/portal.log" 2>&1 &
    monitor_pid=$!
    sleep 0.3
}
check_portal_files() {
    kill "$monitor_pid" 2>/dev/null
    wait "$monitor_pid" 2>/dev/null
    local file left=
    for file in $(grep -o '"file://[^"]*"' "$work/portal.log" | tr -d '"' | sed 's|^file://||'); do
        [ -e "$file" ] && left="$left $file"
    done
    if grep -q '"file://' "$work/portal.log" && [ -z "$left" ]; then
        pass "the portal's pictures are removed"
    else
        fail "the portal's pictures are removed" "left:${left:-} (answers: $(grep -c Response "$work/portal.log"))"
    fi
}

portal_available() {
    command -v dbus-monitor >/dev/null && command -v gdbus >/dev/null &&
        gdbus introspect --session --dest org.freedesktop.portal.Desktop \
            --object-path /org/freedesktop/portal/desktop 2>/dev/null |
        grep -q 'interface org.freedesktop.portal.Screenshot'
}

run_cases "${cases[@]}"
run_cases "${failure_cases[0]}"
expect_stderr "unknown grabber" MORVALE_SCREEN_GRABBER
run_cases "${failure_cases[1]}"
expect_stderr "grim failing and no portal" '^morvale-region-select: grim'
expect_stderr "grim failing and no portal" '^morvale-region-select: screenshot portal'
run_case "unwritable output" - "Return Return" none 1 "$work/no-such-directory/out.png"
expect_stderr "unwritable output" 'cannot write'

have_portal=
if portal_available; then
    have_portal=1
    watch_portal
    run_cases "${portal_cases[@]}"
    check_portal_files
else
    echo "skipped: portal cases (no screenshot portal answered on the session bus)"
fi

if [ -n "$own_session" ]; then
    swaymsg output "$first_output" scale 2 >/dev/null
    show_picture
    run_cases "${scale_2_cases[@]}"
    swaymsg output "$first_output" scale 1 >/dev/null

    # sway 1.7 cannot remove an output again: these come last.
    swaymsg create_output >/dev/null
    second=$(outputs | jq -r ".[] | select(.name != \"$first_output\") | .name" | head -n1)
    swaymsg output "$first_output" position 0 0 >/dev/null
    swaymsg output "$second" resolution "${width}x$height" position "$width" 0 >/dev/null
    show_picture
    run_cases "${two_screen_cases[@]}"
    if [ -n "$have_portal" ]; then
        run_cases "${two_screen_portal_cases[@]}"
    fi
else
    echo "skipped: scale 2 and two-screen cases (they change the outputs of a session not ours)"
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
