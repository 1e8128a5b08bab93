#!/usr/bin/env bash
# The real program on a virtual display when something around it goes wrong: one case per fault.
#   faults.sh CASE BIN_DIR FIXTURE_DIR
# CASE is one of:
#   no_tray_host        no tray at start: the hot key works, the icon appears once trayer starts
#   hot_key_taken       another client holds Control+Shift+7: the capture from the tray menu works
#   no_xtest            an X server without XTEST (run with -extension XTEST): starts, says so, quits
#   tessdata_missing    no recognition data: each capture shows "OCR failed" and logs one line
#   temp_dir_unwritable TMPDIR missing, then read-only: captures fail with a log line, then work again
#   corrupt_settings    Morvale.ini of every byte value, zeros or half an INI: defaults, captures, saves
#   model_dir_full      the model folder on a 1 MB file system: the download's error reaches the alert
#   xwayland            WAYLAND_DISPLAY names no compositor: Qt's Wayland platform is tried first, X11 is
#                       the fallback, and the log says what works only over X11; so with QT_QPA_PLATFORM=xcb
# Run under support/xvfb.sh (see tests/CMakeLists.txt). Exits 77 (skipped) when a tool is missing or a case
# needs a mount it may not make. Cases that mount run in a mount namespace of their own, so no mount
# outlives them.
set -uo pipefail
case_name=$1
bin=$2
fixtures=$3

for tool in xdotool xclip display xwininfo trayer; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
case $case_name in
temp_dir_unwritable | model_dir_full)
    if [ -z "${MORVALE_FAULTS_NAMESPACE:-}" ] && unshare --mount --propagation private true 2>/dev/null; then
        exec env MORVALE_FAULTS_NAMESPACE=1 unshare --mount --propagation private bash "$0" "$@"
    fi
    ;;
esac

source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/tray.sh"
# File systems mounted by a case go once the processes that use them have ended.
mounts=()
faults_cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    for mount in "${mounts[@]}"; do umount "$mount"; done
    session_cleanup
}
trap faults_cleanup EXIT
fail() {
    echo "FAIL: $case_name: $*"
    echo "--- morvale log"
    cat "$work/morvale.log" 2>/dev/null
    exit 1
}
skip() {
    echo "SKIP: $case_name: $*"
    exit 77
}

# ---------------------------------------------------------------- the program

morvale=
# start_morvale [VAR=VALUE...]: Morvale with these variables added, up once it has said how it takes
# the hot key.
start_morvale() {
    : >"$work/morvale.log"
    env MORVALE_SHOWN_TEXTS="$work/shown.txt" "$@" "$bin/morvale" >>"$work/morvale.log" 2>&1 &
    morvale=$!
    pids+=("$morvale")
    wait_for 15 grep -qE "^Morvale: .*(hot key|auto-paste)" "$work/morvale.log" || fail "morvale did not start"
    sleep 0.5
}
# Running, and not a zombie waiting to be collected after a crash.
morvale_alive() {
    local state
    state=$(ps -o stat= -p "$morvale" 2>/dev/null)
    [ -n "$state" ] && [ "${state:0:1}" != Z ]
}
expect_alive() { morvale_alive || fail "$1: morvale is gone"; }
# SIGTERM ends it at once (the default action), anything else is a crash or a hang.
stop_morvale() {
    kill -TERM "$morvale"
    wait_for 10 bash -c "! ps -o stat= -p $morvale | grep -qv '^Z'" || fail "morvale did not quit on SIGTERM"
    local status
    wait "$morvale"
    status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "morvale ended with status $status on SIGTERM"
}
settings() { printf '[General]\n%s\n' "$@" >"$XDG_CONFIG_HOME/Morvale/Morvale.ini"; }
log_count() { grep -c -- "$1" "$work/morvale.log"; }
# What Morvale showed, as it reports it (MORVALE_SHOWN_TEXTS): "status<TAB>WORD" and
# "window<TAB>TITLE<TAB>TEXT..." lines.
shown_count() { grep -cxF -- "$1" "$work/shown.txt" 2>/dev/null; }
# logged N PATTERN: the log has N lines with PATTERN (for wait_for, which takes a command).
logged() { [ "$(log_count "$2")" -eq "$1" ]; }

# ---------------------------------------------------------------- the desktop

show_code() {
    display -geometry +0+0 -title code "$fixtures/ocr/d04_ts_light_12px.png" &
    pids+=($!)
    wait_for 10 xdotool search --name '^code$' >/dev/null || fail "the code window did not appear"
}
seed_clipboard() {
    printf 'previous' | xclip -selection clipboard
    wait_for 5 test "$(clipboard)" = previous || fail "could not seed the clipboard"
}
clipboard_changed() { [ "$(clipboard)" != previous ]; }

# Only our Morvale's selector: other tests may run selectors of their own at the same time.
selector_up() { pgrep -P "$morvale" -f morvale-region-select >/dev/null; }
selector_gone() { ! selector_up; }
selector_shown() { xdotool search --onlyvisible --classname morvale-region-select >/dev/null 2>&1; }
# drag_over_code WHAT: the selector has been asked for; a drag over the code ends it.
drag_over_code() {
    wait_for 10 selector_up || fail "$1: the region selector did not start"
    wait_for 10 selector_shown || fail "$1: the region selector did not show"
    sleep 0.7
    xdotool mousemove 1 1 mousedown 1 mousemove 300 100 mousemove 613 221 mouseup 1
    wait_for 10 selector_gone || fail "$1: the region selector did not end"
}
hot_key_capture() {
    xdotool key ctrl+shift+7
    drag_over_code "$1"
}
expect_code_copied() {
    wait_for 30 clipboard_changed || fail "$1: nothing was copied"
    grep -qF "export function debounce" <<<"$(clipboard)" || fail "$1: the copied text is not the code:
$(clipboard)"
}
no_capture_file_in() { [ -z "$(find "$1" -name 'tavrin-*' 2>/dev/null)" ]; }

# ---------------------------------------------------------------- the cases

case_no_tray_host() {
    show_code
    start_morvale
    seed_clipboard
    hot_key_capture "without a tray"
    expect_code_copied "without a tray"
    expect_alive "without a tray"

    # The panel starts later: the icon joins it, once.
    start_trayer
    wait_for 15 tray_icon_shown || fail "the tray icon did not appear once trayer started"
    sleep 3
    [ "$(tray_icons | wc -l)" -eq 1 ] || fail "trayer holds $(tray_icons | wc -l) Morvale icons"
    stop_morvale
}

case_hot_key_taken() {
    "$bin/faults_key_holder" >"$work/holder.out" 2>&1 &
    pids+=($!)
    wait_for 10 grep -q held "$work/holder.out" || fail "the other client did not take the combination"
    start_trayer
    show_code
    start_morvale

    # The presses go to the other client; Morvale takes no capture and stays up.
    xdotool key ctrl+shift+7
    wait_for 5 grep -q pressed "$work/holder.out" || fail "the other client did not get the press"
    sleep 1
    selector_gone || fail "a press held by another client started a capture"
    expect_alive "after a press held by another client"

    seed_clipboard
    choose_menu_row $capture_text_row
    drag_over_code "Capture Text from the menu"
    expect_code_copied "Capture Text from the menu"
    stop_morvale
}

case_no_xtest() {
    ! xdpyinfo 2>/dev/null | grep -q XTEST || skip "the X server has XTEST (run it with -extension XTEST)"
    settings "tavrin.autopaste=true"
    start_morvale
    grep -q "auto-paste is unavailable" "$work/morvale.log" || fail "no word that auto-paste is unavailable"
    sleep 3
    expect_alive "without XTEST"
    stop_morvale
}

case_xwayland() {
    local notice="Wayland session, but Qt runs on X11 through XWayland"
    for platform in "" xcb; do
        start_morvale WAYLAND_DISPLAY=morvale-no-such-display ${platform:+QT_QPA_PLATFORM=$platform}
        grep -qF "$notice" "$work/morvale.log" ||
            fail "QT_QPA_PLATFORM=\"$platform\": the log does not say what works only over X11"
        expect_alive "QT_QPA_PLATFORM=\"$platform\""
        stop_morvale
    done
}

case_tessdata_missing() {
    local i
    mkdir -p "$work/no-tessdata"
    show_code
    start_morvale TESSDATA_PREFIX="$work/no-tessdata"
    seed_clipboard
    for i in 1 2; do
        hot_key_capture "capture $i"
        wait_for 20 logged $i "Tavrin OCR error" || fail "capture $i: no OCR error was logged"
        # The word beside the tray, and on screen while it shows (a little over a second).
        [ "$(shown_count "status	OCR failed")" -eq $i ] ||
            fail "capture $i: status words shown: $(grep status "$work/shown.txt" 2>/dev/null)"
        [ -n "$(word_window)" ] || fail "capture $i: no status word beside the tray"
        sleep 1
        logged $i "Tavrin OCR error" || fail "capture $i: $(log_count "Tavrin OCR error") errors logged"
        [ "$(clipboard)" = previous ] || fail "capture $i: the clipboard changed to: $(clipboard)"
        expect_alive "capture $i"
    done
    no_capture_file_in "$TMPDIR" || fail "a capture file was left in $TMPDIR"
    stop_morvale
}

case_temp_dir_unwritable() {
    local temp=$work/gone
    show_code
    start_morvale TMPDIR="$temp"
    seed_clipboard

    # The folder does not exist: no selector, since what it writes would have nowhere to go.
    xdotool key ctrl+shift+7
    wait_for 10 logged 1 "no temporary folder" || fail "missing temporary folder: nothing logged"
    sleep 1
    selector_gone || fail "missing temporary folder: a selector started"
    [ "$(clipboard)" = previous ] || fail "missing temporary folder: the clipboard changed to: $(clipboard)"
    expect_alive "missing temporary folder"

    # A read-only file system (root may write wherever the permissions say otherwise).
    mkdir -p "$temp"
    if mount -t tmpfs -o ro,size=4m tmpfs "$temp" 2>/dev/null; then
        mounts+=("$temp")
        hot_key_capture "read-only temporary folder"
        wait_for 10 logged 1 "cannot write $temp/tavrin-" || fail "read-only temporary folder: nothing logged"
        sleep 1
        [ "$(clipboard)" = previous ] || fail "read-only temporary folder: the clipboard changed to: $(clipboard)"
        expect_alive "read-only temporary folder"
        mount -o remount,rw "$temp" || fail "could not make the temporary folder writable"
    else
        echo "note: no read-only mount (mounting is not allowed here); the missing folder only"
    fi

    # Writable again: captures work and leave nothing behind.
    hot_key_capture "writable temporary folder"
    expect_code_copied "writable temporary folder"
    [ -z "$(ls -A "$temp")" ] || fail "left in the temporary folder: $(ls -A "$temp")"
    stop_morvale
}

case_corrupt_settings() {
    local content i
    start_trayer
    show_code
    for content in half zeros bytes; do
        case $content in
        bytes) for i in $(seq 0 255) $(seq 255 -1 0); do printf "\\$(printf %03o "$i")"; done ;;
        zeros) head -c 4096 /dev/zero ;;
        half) printf '[General]\ntavrin.onboarded.v1=true\ntavrin.autopaste=tr' ;;
        esac >"$XDG_CONFIG_HOME/Morvale/Morvale.ini"
        start_morvale
        seed_clipboard
        hot_key_capture "settings of $content"
        expect_code_copied "settings of $content"
        # With the file read as defaults auto-paste is off: switching it on writes a readable file.
        choose_menu_row $auto_paste_row
        wait_for 5 grep -qx "tavrin.autopaste=true" "$XDG_CONFIG_HOME/Morvale/Morvale.ini" ||
            fail "settings of $content: switching auto-paste on did not save it:
$(od -c "$XDG_CONFIG_HOME/Morvale/Morvale.ini" | head)"
        expect_alive "settings of $content"
        stop_morvale
    done
}

case_model_dir_full() {
    command -v python3 >/dev/null || skip "python3 is not installed"
    local models=$XDG_DATA_HOME/Morvale/models
    mkdir -p "$models"
    mount -t tmpfs -o size=1m tmpfs "$models" 2>/dev/null || skip "mounting a small file system is not allowed here"
    mounts+=("$models")

    # The model host on loopback, with a model three times the room there is.
    local served=$work/www/Qwen/Qwen2.5-Coder-1.5B-Instruct-GGUF/resolve/main
    mkdir -p "$served"
    head -c 3000000 /dev/urandom >"$served/qwen2.5-coder-1.5b-instruct-q4_k_m.gguf"
    python3 -u -m http.server --bind 127.0.0.1 --directory "$work/www" 0 >"$work/http.log" 2>&1 &
    pids+=($!)
    wait_for 10 grep -q "port" "$work/http.log" || fail "the model host did not start"
    local port
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/http.log" | head -1)

    # No automatic download and no welcome window.
    settings "tavrin.aiAutoFetchTried=true" "tavrin.onboarded.v1=true"
    start_trayer
    start_morvale MORVALE_MODEL_BASE_URL="http://127.0.0.1:$port" no_proxy=127.0.0.1 NO_PROXY=127.0.0.1

    alerts() { xdotool search --onlyvisible --name '^Morvale$' 2>/dev/null; }
    alert_shown() { [ -n "$(alerts)" ]; }
    alert_gone() { ! alert_shown; }
    # With no window manager the alert takes the keyboard only once Qt has handled its map event, a
    # moment after it shows: a key sent before then goes to whatever had focus. So focus it first.
    press_in_alert() {
        local win
        win=$(alerts | tail -1)
        [ -n "$win" ] || fail "no alert to press $1 in"
        xdotool windowfocus --sync "$win" key "$1"
    }
    choose_menu_row $optimize_for_code_row
    wait_for 10 alert_shown || fail "no download offer"
    press_in_alert Return
    # The offer gives way to the failure alert.
    wait_for 30 bash -c "grep -q GET '$work/http.log'" || fail "the model was never asked for"
    sleep 0.5
    wait_for 30 alert_shown || fail "no alert after the failed download"
    # What the alert says: the last window shown.
    local alert
    alert=$(grep "^window" "$work/shown.txt" | tail -1)
    grep -qF "Couldn't download the AI model" <<<"$alert" || fail "the alert is not the failed download:
$alert"
    grep -qi "no space left" <<<"$alert" || fail "the alert does not say that the disk is full:
$alert"
    [ -z "$(ls -A "$models")" ] || fail "left in the model folder: $(ls -lA "$models")"

    press_in_alert Return
    wait_for 10 alert_gone || fail "the alert did not close"
    expect_alive "after the failed download"
    stop_morvale
}

declare -F "case_$case_name" >/dev/null || { echo "unknown case: $case_name"; exit 2; }
"case_$case_name"
echo "PASS: $case_name"
