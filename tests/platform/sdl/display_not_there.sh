#!/usr/bin/env bash
# A display named but not there (no server answers DISPLAY, no WAYLAND_DISPLAY socket): the game
# says so in one line and fails at once, rather than running unseen; SDL_VIDEODRIVER chosen by
# the player is still honoured. ./play.sh takes --screenshot=DIR as it takes --screenshot DIR.
#   tests/platform/sdl/display_not_there.sh PATH/TO/play.sh PATH/TO/tivlo
set -uo pipefail
play=$1
tivlo=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run" "$scratch/save"
chmod 700 "$scratch/run"
# A display number no X server holds.
n=97
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
base=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$scratch/run"
      SDL_AUDIODRIVER=dummy)
fail=0
for named in "DISPLAY=:$n" "WAYLAND_DISPLAY=tivlo-none-$n"; do
  said=$("${base[@]}" "$named" timeout 20 "$tivlo" --save "$scratch/save" 2>&1); rc=$?
  want="tivlo: the display could not be opened ($named): start the game from a desktop session,"
  want+=" or take its screens without a window with --screenshot DIR --script FILE"
  if [ "$rc" -ne 1 ] || [ "$said" != "$want" ]; then
    printf '%s: exit %s (124: still running after 20 s), said:\n%s\n' "$named" "$rc" "$said"
    fail=1
  fi
done
# The player's own choice of driver runs the game as asked (here until the time-out).
"${base[@]}" SDL_VIDEODRIVER=offscreen timeout 3 "$tivlo" --save "$scratch/save" >/dev/null 2>&1
rc=$?
[ "$rc" -eq 124 ] || { echo "SDL_VIDEODRIVER=offscreen: exit $rc, the game did not run"; fail=1; }
# Both spellings of --screenshot get past play.sh's display check (and on to the build, which
# BUILD_DIR points at a folder that cannot be made, so nothing is built).
for spelling in "--screenshot=$scratch/shots" "--screenshot $scratch/shots"; do
  # shellcheck disable=SC2086 # the second spelling is two words
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER BUILD_DIR=/dev/null/build \
           timeout 60 "$play" $spelling 2>&1)
  case "$said" in
    *"no display found"*) echo "play.sh $spelling: refused as no display"; fail=1 ;;
  esac
done
[ "$fail" -eq 0 ] && echo "ok"
exit "$fail"
