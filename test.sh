#!/usr/bin/env bash
# Builds the suite and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
jobs=$(nproc 2>/dev/null || echo 4)
cd build && ctest --output-on-failure -j "$jobs" "$@"
