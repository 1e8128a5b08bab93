#!/usr/bin/env bash
# Measures the running program on a virtual display of its own (prints figures, never fails on them):
#  - start-up to the tray icon shown in trayer,
#  - idle RSS after start-up (VmRSS),
#  - mouse-up to text on the clipboard for a code image, median of N captures, beside the
#    recognition time alone (morvale-bench on the same image) and the ratio of the two.
#   bench/shell_bench.sh [BIN_DIR] [CAPTURES]     (defaults: build/bin, 20)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
captures=${2:-20}
image=$here/../tests/fixtures/ocr/d04_ts_light_12px.png
id=d04_ts_light_12px

if [ -z "${MORVALE_SHELL_BENCH_INNER:-}" ]; then
    exec env MORVALE_SHELL_BENCH_INNER=1 bash "$here/../tests/support/xvfb.sh" -- \
        bash "$0" "$bin" "$captures"
fi

source "$here/../tests/e2e/session.sh"
die() { echo "shell_bench: $*" >&2; exit 1; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
tray_icon_shown() {
    xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ { inpanel = 1; next }
        inpanel && /^     0x/ { inpanel = 0 }
        inpanel && /\("morvale" "Morvale"\)/ { found = 1 } END { exit !found }'
}

trayer --edge top --align right --widthtype request --height 24 >"$work/trayer.log" 2>&1 &
pids+=($!)
wait_for 10 xdotool search --classname trayer >/dev/null || die "trayer did not start"
display -geometry +0+0 -title code "$image" &
pids+=($!)
wait_for 10 xdotool search --name '^code$' >/dev/null || die "the image window did not appear"

start=$(now_ms)
"$bin/morvale" >"$work/morvale.log" 2>&1 &
morvale=$!
pids+=($morvale)
WAIT_INTERVAL=0.02 wait_for 30 tray_icon_shown || die "the tray icon did not appear"
tray_ms=$(($(now_ms) - start))
wait_for 15 grep -q "hot key" "$work/morvale.log" || die "morvale did not start"
sleep 3
rss_kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$morvale/status")

selector_up() { pgrep -P "$morvale" -f morvale-region-select >/dev/null; }
selector_shown() { xdotool search --onlyvisible --classname morvale-region-select >/dev/null 2>&1; }
changed() { [ "$(clipboard)" != previous ]; }
: >"$work/capture_ms"
for ((i = 0; i < captures; i++)); do
    printf 'previous' | xclip -selection clipboard
    WAIT_INTERVAL=0.1 wait_for 5 test "$(clipboard)" = previous || die "could not seed the clipboard"
    xdotool key ctrl+shift+7
    WAIT_INTERVAL=0.1 wait_for 10 selector_up || die "the hot key did not start the selector"
    WAIT_INTERVAL=0.1 wait_for 10 selector_shown || die "the selector did not show"
    sleep 0.7
    xdotool mousemove 1 1 mousedown 1 mousemove 300 100 mousemove 613 221
    up=$(now_ms)
    xdotool mouseup 1
    WAIT_INTERVAL=0.01 wait_for 30 changed || die "capture $((i + 1)) copied nothing"
    echo $(($(now_ms) - up)) >>"$work/capture_ms"
    WAIT_INTERVAL=0.1 wait_for 10 bash -c "! pgrep -P $morvale -f morvale-region-select >/dev/null"
done
capture_med=$(median <"$work/capture_ms")

# Recognition alone: the same engine and settings in morvale-bench, a few runs.
: >"$work/ocr_s"
for ((i = 0; i < 5; i++)); do
    "$bin/morvale-bench" --only "$id" --no-cli --json "$work/bench.json" >/dev/null 2>&1 ||
        die "morvale-bench failed (is $id in its manifest?)"
    python3 -c 'import json, sys; d = json.load(open(sys.argv[1]))
print(d["items"][0]["morvale"]["text"]["seconds"] * 1000)' "$work/bench.json" >>"$work/ocr_s"
done
ocr_med=$(median <"$work/ocr_s")

echo "Morvale shell benchmark ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '  start to tray icon shown:          %6d ms\n' "$tray_ms"
printf '  idle RSS after start-up:           %6.1f MB\n' "$(echo "$rss_kb / 1024" | bc -l)"
printf '  mouse-up to clipboard, median %2d:  %6.0f ms   (min %s, max %s)\n' "$captures" "$capture_med" \
    "$(sort -n "$work/capture_ms" | head -1)" "$(sort -n "$work/capture_ms" | tail -1)"
printf '  recognition alone (morvale-bench, median of 5): %6.0f ms\n' "$ocr_med"
printf '  ratio capture / recognition:       %6.2f\n' "$(echo "$capture_med / $ocr_med" | bc -l)"
