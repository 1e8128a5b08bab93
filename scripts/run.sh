#!/usr/bin/env bash
# Installs what is needed, builds Morvale and runs it.
# With a display: starts Morvale in the tray; press Ctrl+Shift+7 anywhere and drag over some text.
# Without one: shows the main job on a virtual display: a window with code, the hot key, a drag over
# it, and what lands on the clipboard.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" >/dev/null

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${MORVALE_DEMO:-}" ]; then
    exec build/bin/morvale
fi

if [ -z "${MORVALE_DEMO:-}" ]; then
    export MORVALE_DEMO=1
    exec bash tests/support/xvfb.sh -- bash "$0"
fi

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 & pids+=($!)
display -geometry +0+0 -title "code" tests/fixtures/ocr/d04_ts_light_12px.png & pids+=($!)
sleep 1
build/bin/morvale & pids+=($!)
sleep 2

echo "== Ctrl+Shift+7, then a drag over the window showing code"
xdotool key ctrl+shift+7
sleep 1.5
xdotool mousemove 1 1 mousedown 1 mousemove 300 100 mousemove 613 221 mouseup 1
sleep 0.8
import -window root "${MORVALE_DEMO_SCREENSHOT:-/tmp/morvale-demo.png}" 2>/dev/null || true
sleep 2
echo "== On the clipboard now:"
xclip -o -selection clipboard
echo
echo "(screenshot of the virtual display with the status word: ${MORVALE_DEMO_SCREENSHOT:-/tmp/morvale-demo.png})"
