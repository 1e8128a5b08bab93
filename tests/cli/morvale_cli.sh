#!/usr/bin/env bash
# morvale's own command line, without a display: --help and --version print and exit 0, a mistake
# prints the usage on standard error and exits 2, and none of them starts anything (no lock, no
# settings, no Qt platform).
#   morvale_cli.sh MORVALE VERSION
set -uo pipefail
morvale=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -m 700 "$XDG_RUNTIME_DIR"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$morvale" "$@" >"$work/out" 2>"$work/err"; }

run --help; status=$?
[ $status -eq 0 ] || fail "--help: exit $status"
grep -q "^Usage: morvale" "$work/out" && grep -q -- "--capture-text" "$work/out" &&
    grep -q -- "--capture-table" "$work/out" || fail "--help printed: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--help wrote to standard error: $(cat "$work/err")"

run --version; status=$?
[ $status -eq 0 ] && [ "$(cat "$work/out")" = "morvale $version" ] && [ ! -s "$work/err" ] ||
    fail "--version: exit $status, '$(cat "$work/out")', '$(cat "$work/err")'"

for mistake in --bogus picture.png; do
    run --capture-text "$mistake"; status=$?
    [ $status -eq 2 ] || fail "$mistake: exit $status"
    [ ! -s "$work/out" ] || fail "$mistake: printed on standard output: $(cat "$work/out")"
    grep -q "^morvale: unknown argument $mistake" "$work/err" && grep -q "^Usage: morvale" "$work/err" ||
        fail "$mistake: standard error: $(cat "$work/err")"
done

# Nothing was started: no lock, no settings, no folders.
[ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] && [ ! -e "$XDG_CONFIG_HOME" ] && [ ! -e "$XDG_DATA_HOME" ] ||
    fail "something was started: $(find "$work" -mindepth 1)"
echo PASS
