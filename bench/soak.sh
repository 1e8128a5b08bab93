#!/usr/bin/env bash
# Many captures in a row through the running program on a virtual display of its own (hot key, drag
# over a window showing code, the clipboard checked each time). Prints figures, never fails on them:
#  - captures that copied the code / all captures,
#  - resident memory (VmRSS) after the warm-up captures and at the end, and the growth,
#  - open file descriptors after the warm-up and at the end,
#  - capture files left in the temporary folder, zombie children of the program,
#  - median time from the hot key to the text on the clipboard, and from mouse-up to it.
# Exits non-zero only when it could not run.
#   bench/soak.sh [COUNT] [BIN_DIR]     (defaults: 200, build/bin)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
count=${1:-200}
bin=$(cd "${2:-$here/../build/bin}" && pwd)
image=$here/../tests/fixtures/ocr/d04_ts_light_12px.png
warm_up=10
every=20

if [ -z "${MORVALE_SOAK_INNER:-}" ]; then
    exec env MORVALE_SOAK_INNER=1 bash "$here/../tests/support/xvfb.sh" -- \
        bash "$0" "$count" "$bin"
fi

source "$here/../tests/e2e/session.sh"
die() {
    echo "soak: $*" >&2
    exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$morvale/status"; }
fds() { ls "/proc/$morvale/fd" | wc -l; }
zombies() { ps --ppid "$morvale" -o stat= | grep -c '^Z'; }
capture_files() { find "$TMPDIR" -name 'tavrin-*' | wc -l; }

display -geometry +0+0 -title code "$image" &
pids+=($!)
wait_for 10 xdotool search --name '^code$' >/dev/null || die "the image window did not appear"
# No welcome window over the screen being read.
printf '[General]\ntavrin.onboarded.v1=true\n' >"$XDG_CONFIG_HOME/Morvale/Morvale.ini"
"$bin/morvale" >"$work/morvale.log" 2>&1 &
morvale=$!
pids+=($morvale)
wait_for 15 grep -q "hot key" "$work/morvale.log" || die "morvale did not start"
sleep 2

selector_up() { pgrep -P "$morvale" -f morvale-region-select >/dev/null; }
selector_shown() { xdotool search --onlyvisible --classname morvale-region-select >/dev/null 2>&1; }
changed() { [ "$(clipboard)" != "previous" ]; }
right=0
: >"$work/cycle_ms"
: >"$work/up_ms"
for ((i = 1; i <= count; i++)); do
    kill -0 "$morvale" 2>/dev/null || die "morvale ended during capture $i"
    printf 'previous' | xclip -selection clipboard
    WAIT_INTERVAL=0.05 wait_for 5 test "$(clipboard)" = previous || die "could not seed the clipboard"
    start=$(now_ms)
    xdotool key ctrl+shift+7
    if WAIT_INTERVAL=0.05 wait_for 10 selector_up && WAIT_INTERVAL=0.05 wait_for 10 selector_shown; then
        sleep 0.7
        xdotool mousemove 1 1 mousedown 1 mousemove 300 100 mousemove 613 221
        up=$(now_ms)
        xdotool mouseup 1
        if WAIT_INTERVAL=0.01 wait_for 30 changed; then
            done_at=$(now_ms)
            echo $((done_at - start)) >>"$work/cycle_ms"
            echo $((done_at - up)) >>"$work/up_ms"
            text=$(clipboard)
            if grep -qF "export function debounce" <<<"$text" && grep -qF "clearTimeout(timer);" <<<"$text"; then
                right=$((right + 1))
            else
                echo "capture $i copied something else: $(head -c 200 <<<"$text")"
            fi
        else
            echo "capture $i copied nothing"
        fi
    else
        echo "capture $i: the selector did not come up"
    fi
    WAIT_INTERVAL=0.05 wait_for 10 bash -c "! pgrep -P $morvale -f morvale-region-select >/dev/null" ||
        die "the selector of capture $i did not end"
    if [ "$i" -eq "$warm_up" ]; then
        sleep 1
        rss_warm=$(rss_kb)
        fds_warm=$(fds)
    fi
    if ((i % every == 0)) || [ "$i" -eq "$count" ]; then
        printf '  %4d/%d  right %4d  RSS %7.1f MB  fds %3d\n' "$i" "$count" "$right" \
            "$(echo "$(rss_kb) / 1024" | bc -l)" "$(fds)"
    fi
done
sleep 2
rss_end=$(rss_kb)
fds_end=$(fds)
rss_warm=${rss_warm:-$rss_end}
fds_warm=${fds_warm:-$fds_end}

echo "Morvale soak: $count captures ($(getconf _NPROCESSORS_ONLN) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '  captures right:                 %d / %d\n' "$right" "$count"
printf '  RSS after capture %d:           %8.1f MB\n' "$warm_up" "$(echo "$rss_warm / 1024" | bc -l)"
printf '  RSS at the end:                 %8.1f MB\n' "$(echo "$rss_end / 1024" | bc -l)"
printf '  RSS growth after warm-up:       %8.1f MB\n' "$(echo "($rss_end - $rss_warm) / 1024" | bc -l)"
printf '  open fds after warm-up / end:   %d / %d\n' "$fds_warm" "$fds_end"
printf '  capture files left (tavrin-*):  %d\n' "$(capture_files)"
printf '  zombie children:                %d\n' "$(zombies)"
if [ -s "$work/cycle_ms" ]; then
    printf '  hot key to clipboard, median:   %6.0f ms   (min %s, max %s; 700 ms of it the pause before the drag)\n' "$(median <"$work/cycle_ms")" \
        "$(sort -n "$work/cycle_ms" | head -1)" "$(sort -n "$work/cycle_ms" | tail -1)"
    printf '  mouse-up to clipboard, median:  %6.0f ms\n' "$(median <"$work/up_ms")"
fi
