#!/usr/bin/env bash
# Installs what is needed, builds Morvale and shows it at work: reads the example screen images in
# tests/fixtures with the recogniser a capture uses.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" >/dev/null

for image in tests/fixtures/ocr/d04_ts_light_12px.png tests/fixtures/ocr/d03_cpp_dark_12px.png; do
    echo "== text capture of $image"
    build/bin/morvale-ocr "$image"
done
echo "== table capture of tests/fixtures/ocr/d12_table_grid_13px.png"
build/bin/morvale-ocr --table tests/fixtures/ocr/d12_table_grid_13px.png
