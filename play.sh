#!/usr/bin/env bash
# Builds the desktop game and starts it. Arguments go to the game (e.g. --fullscreen; --help
# lists them). BUILD_DIR picks another build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")"
# With no display the game could only run unseen: say so at once, before building anything.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  # Every option looked at here in both spellings: "--screenshot DIR" and "--screenshot=DIR".
  case " $* " in
    *" --screenshot "* | *" --screenshot="* | *" --help "* | *" -h "*) ;;
    *) echo "tivlo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set): start the game" \
            "from a desktop session, or take its screens without a window with --screenshot DIR" \
            "--script FILE" >&2
       exit 1 ;;
  esac
fi
scripts/deps.sh build desktop
build=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target tivlo
exec "$build/src/platform/sdl/tivlo" "$@"
