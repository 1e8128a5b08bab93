#!/usr/bin/env bash
# morvale-ocr's contract: output, separators and exit statuses.
#   morvale_ocr.sh MORVALE_OCR FIXTURE_DIR VERSION
set -uo pipefail
ocr=$1
fixtures=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export OMP_THREAD_LIMIT=1

code=$fixtures/ocr/d04_ts_light_12px.png
table=$fixtures/ocr/d12_table_grid_13px.png
printf 'not an image' >"$work/bogus.png"
convert -size 300x80 xc:white "$work/blank.png"

"$ocr" --help | grep -q "Usage: morvale-ocr" || fail "--help"
[ "$("$ocr" --version)" = "morvale-ocr $version" ] || fail "--version: $("$ocr" --version)"

# "-": the picture on standard input, as in `grim - | morvale-ocr -`; an unreadable one as a bad file.
out=$("$ocr" - <"$code"); status=$?
[ $status -eq 0 ] && grep -q "^export function debounce" <<<"$out" || fail "stdin: exit $status: $out"
out=$(printf 'not an image' | "$ocr" - 2>"$work/err"); status=$?
[ $status -eq 2 ] && [ -z "$out" ] || fail "stdin, not an image: exit $status, output '$out'"
grep -qx "Could not read the captured image." "$work/err" || fail "stdin, not an image: stderr $(cat "$work/err")"

out=$("$ocr" "$code"); status=$?
[ $status -eq 0 ] || fail "text: exit $status"
grep -q "^export function debounce" <<<"$out" || fail "text: $out"
[ "$(head -c 1 <<<"$out")" != " " ] || fail "text is not trimmed"

# --layout: the same text with the code's indentation, counted in character cells.
out=$("$ocr" --layout "$code"); status=$?
[ $status -eq 0 ] || fail "layout: exit $status"
grep -q "^export function debounce" <<<"$out" && grep -q "^  [^ ]" <<<"$out" && grep -q "^    [^ ]" <<<"$out" ||
    fail "layout: no indentation in: $out"

out=$("$ocr" --table "$table"); status=$?
[ $status -eq 0 ] || fail "table: exit $status"
grep -qx "| --- | --- | --- | --- |" <<<"$out" || fail "table: no separator line in: $out"

out=$("$ocr" "$work/blank.png" 2>"$work/err"); status=$?
[ $status -eq 1 ] && [ -z "$out" ] || fail "blank image: exit $status, output '$out'"

# An unreadable file: the message, exit 2, and the other images are still read, one blank line apart.
out=$("$ocr" "$code" "$work/bogus.png" "$code" 2>"$work/err"); status=$?
[ $status -eq 2 ] || fail "bogus image: exit $status"
grep -qx "Could not read the captured image." "$work/err" || fail "bogus image: stderr $(cat "$work/err")"
[ "$(grep -c "^export function debounce" <<<"$out")" -eq 2 ] || fail "the other images were not read: $out"
[ "$(grep -c '^$' <<<"$out")" -eq 1 ] || fail "results not separated by one blank line: $out"

out=$("$ocr" "$work/missing.png" 2>"$work/err"); status=$?
[ $status -eq 2 ] || fail "missing file: exit $status"

"$ocr" --bogus-option "$code" >/dev/null 2>&1 && fail "an unknown option was accepted"
echo PASS
