#!/usr/bin/env bash
# ./play.sh where there is no display: the game's one line, a failure, and nothing built.
#   tests/platform/sdl/play_without_display.sh PATH/TO/play.sh PATH/TO/tivlo
set -uo pipefail
play=$1
tivlo=$2
clean=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER BUILD_DIR=/nonexistent/tivlo-build)
said=$("${clean[@]}" timeout 20 "$play" 2>&1); rc=$?
game=$("${clean[@]}" timeout 20 "$tivlo" --save "$(mktemp -d)" 2>&1)
[ "$rc" -eq 1 ] || { echo "play.sh exited $rc (124: the timeout), said: $said"; exit 1; }
[ "$said" = "$game" ] || { printf 'play.sh said:\n%s\nthe game says:\n%s\n' "$said" "$game"; exit 1; }
[ ! -e /nonexistent/tivlo-build ] || { echo "play.sh built something"; exit 1; }
echo "ok: $said"
