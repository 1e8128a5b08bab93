# Sourced by the scripts that run the real program on a virtual display (tests and benchmarks):
# a private folder for everything the run writes, its removal and the end of every process started
# into `pids` on exit, and the few helpers they all use.

work=$(mktemp -d)
pids=()
session_cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap session_cleanup EXIT

# Settings, lock, data and capture files stay inside the folder.
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/Morvale" "$XDG_DATA_HOME" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
export OMP_THREAD_LIMIT=1

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# wait_for SECONDS COMMAND...: runs the command every WAIT_INTERVAL seconds (0.2 unless set) until it
# succeeds; fails when the time is up.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep "${WAIT_INTERVAL:-0.2}"
    done
}
