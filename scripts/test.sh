#!/usr/bin/env bash
# Installs what is needed, builds Morvale and runs the whole test suite twice: as built for use, and
# built with AddressSanitizer and UndefinedBehaviorSanitizer. Tests that need a display start their
# own virtual X server (tests/support/xvfb.sh). Every test runs once: a failure is a failure. Last,
# each fuzz target runs for 30 seconds from its seed corpus (built with clang in build-fuzz);
# anything one finds fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMORVALE_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

bash fuzz/run.sh 30
