#!/usr/bin/env bash
# Runs a window test under a window manager (openbox) on the X server of $DISPLAY (run it
# through xvfb-run): the same checks must hold with one as without.
#   tests/platform/sdl/with_window_manager.sh tests/platform/sdl/fullscreen_window.sh PATH/TO/tivlo
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; wait $wm 2>/dev/null || true' EXIT
# Until the window manager has said so on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "FAIL: openbox did not start" >&2; exit 1; }
"$@"
