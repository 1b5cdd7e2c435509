#!/usr/bin/env bash
# Builds the desktop game and starts it. Arguments go to the game (e.g. --fullscreen; --help
# lists them). BUILD_DIR picks another build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build desktop
build=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target tivlo
exec "$build/src/platform/sdl/tivlo" "$@"
