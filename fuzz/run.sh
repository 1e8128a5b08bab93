#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while on a copy of its seed corpus.
#
#   bash fuzz/run.sh SECONDS [TARGET...]     (all targets when none are named)
#
# Build folder: $MORVALE_FUZZ_BUILD, by default build-fuzz. What the runs find (crashes, leaks,
# timeouts) and their logs stay in <build>/fuzz-out/<target>/; the inputs a run adds to its corpus are
# dropped with it. $MORVALE_FUZZ_PARALLEL targets run at once (default 1). Exits non-zero when any
# target found something, naming the input that reproduces it.
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(fuzz_table_reconstruction fuzz_strip fuzz_version fuzz_update_feed fuzz_image_loading)
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 SECONDS [TARGET...]   targets: ${all_targets[*]}" >&2
    exit 2
fi
seconds=$1
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

build=${MORVALE_FUZZ_BUILD:-build-fuzz}
parallel=${MORVALE_FUZZ_PARALLEL:-1}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DMORVALE_FUZZ=ON \
    -DMORVALE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -j"$(nproc)"

# Tesseract's own threads kept to one, as in Morvale; no display needed.
export OMP_THREAD_LIMIT=1 QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run TARGET: one fuzzing run; its summary on stdout, everything else in its log.
run() {
    local target=$1
    local out="$build/fuzz-out/$target"
    local corpus="$work/$target"
    mkdir -p "$out" "$corpus"
    cp fuzz/corpus/"$target"/* "$corpus"/
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                   -artifact_prefix="$out/")
    [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
    local status=0
    "$build/bin/$target" "${options[@]}" "$corpus" >"$out/log" 2>&1 || status=$?
    local last
    last=$(grep -E '^#[0-9]+' "$out/log" | tail -n 1 || true)
    if [ "$status" -eq 0 ]; then
        echo "$target: $last"
        return 0
    fi
    local found
    found=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$out/log" | tail -n 1)
    echo "$target: FOUND SOMETHING (exit $status)" >&2
    grep -E '^(==[0-9]+==ERROR|SUMMARY|invariant broken|.*runtime error)' "$out/log" | head -n 5 >&2 || true
    echo "  reproduce: $build/bin/$target ${found:-<see $out/log>}" >&2
    echo "  log: $out/log" >&2
    return 1
}

failed=0
pids=()
for target in "${targets[@]}"; do
    run "$target" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$parallel" ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
exit "$failed"
