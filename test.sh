#!/usr/bin/env bash
# Builds everything and runs every test. Extra arguments go to CMake's configure step.
#   ./test.sh                   the normal build, in build/
#   BUILD_DIR=build-asan ./test.sh -DTIVLO_SANITIZE=ON
#   JOBS=4 ./test.sh            at most 4 compilers and tests at once (default: the processors)
set -euo pipefail
cd "$(dirname "$0")"
# The desktop game and what its real-window tests drive it with (Xvfb, xdotool).
scripts/deps.sh build desktop window
build=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$build" "$@"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --no-tests=error
