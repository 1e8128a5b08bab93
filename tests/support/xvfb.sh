#!/usr/bin/env bash
# Runs a command on a virtual X display of its own. Xvfb picks a free display number itself and
# writes it once it accepts connections (-displayfd), so tests started side by side never race for a
# number the way `xvfb-run -a` does (it picks one, then starts the server). The server ends with the
# command, and the command's exit status is this script's.
#   xvfb.sh [SERVER ARGUMENT...] -- COMMAND [ARGUMENT...]
# The screen is 1280x800x24 unless a -screen argument says otherwise; TCP is never listened on.
set -uo pipefail

server_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    server_args+=("$1")
    shift
done
[ "${1:-}" = "--" ] && shift
[ $# -gt 0 ] || { echo "usage: xvfb.sh [SERVER ARGUMENT...] -- COMMAND [ARGUMENT...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "xvfb.sh: Xvfb is not installed" >&2; exit 77; }
[[ " ${server_args[*]-} " == *" -screen "* ]] || server_args+=(-screen 0 1280x800x24)

dir=$(mktemp -d)
server=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# -noreset: by default the server resets each time its last client leaves, and a client that connects
# during the reset is refused. A test that starts a window and at once polls for it with xdotool lost
# the window that way now and then (the poll was the only client, left, and the window's connection
# came in mid-reset); about 2 % of first windows under load, none with -noreset.
# The number comes through a pipe: the read ends with the server's line, or at once if it dies first.
mkfifo "$dir/display"
Xvfb -displayfd 3 -nolisten tcp -noreset "${server_args[@]}" 3>"$dir/display" 2>"$dir/server.log" &
server=$!
number=
read -r -t 30 number <"$dir/display"
if [ -z "$number" ]; then
    echo "xvfb.sh: Xvfb did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi

export DISPLAY=":$number"
unset WAYLAND_DISPLAY
"$@"
exit $?
