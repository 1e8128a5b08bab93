#!/usr/bin/env bash
# Installs what is needed, builds Morvale and runs the whole test suite.
# Tests that need a display start their own virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
