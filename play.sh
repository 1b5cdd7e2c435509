#!/usr/bin/env bash
# Builds the desktop game and starts it. Arguments go to the game (e.g. --fullscreen).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build desktop
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build >/dev/null
cmake --build build -j "$jobs" --target tivlo
exec build/src/platform/sdl/tivlo "$@"
