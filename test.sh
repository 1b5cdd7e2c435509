#!/usr/bin/env bash
# Builds everything and runs every test. Extra arguments go to CMake's configure step.
#   ./test.sh                   the normal build, in build/
#   BUILD_DIR=build-asan ./test.sh -DTIVLO_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build desktop
build=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" "$@"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --no-tests=error
