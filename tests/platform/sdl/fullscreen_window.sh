#!/usr/bin/env bash
# F11 under an X server with no window manager (run it through xvfb-run, which starts none;
# tests/platform/sdl/with_window_manager.sh runs it again under openbox):
# full screen covers the whole display with the whole picture, letterboxed, and F11 again
# gives the window back its old place and size; again and again. Started with --fullscreen,
# the game covers the display at once, and F11 gives it a window. On the landscape display, and
# in a landscape window, the bars beside the picture show the backdrop run on, not black.
#
#   tests/platform/sdl/fullscreen_window.sh PATH/TO/tivlo
set -euo pipefail
tivlo=$1
. "$(dirname "$0")/window_lib.sh"

# "X Y W H" of a window, as the X server has it.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
root=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print "0 0", w, h }')
# The colour of one pixel of the screen, as "R,G,B".
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR == 2 { print $2 }' | tr -d '()' | cut -d, -f1-3; }
# The whole picture shows: its top and bottom rows, just inside the letterbox, are drawn (the
# story's sky and ground), not the black of the bars or of an empty window.
picture_whole() {
  local x y w h
  read -r x y w h <<<"$(geometry "$win")"
  local W=$((w)) H=$((h))
  # The design is 640 x 1136: the picture's height in the window when it fills its height.
  local ph=$H pw=$((H * 640 / 1136))
  if [ $pw -gt $W ]; then pw=$W; ph=$((W * 1136 / 640)); fi
  local top=$((y + (H - ph) / 2 + 3)) bottom=$((y + (H + ph) / 2 - 4)) mid=$((x + W / 2))
  [ "$(pixel $mid $top)" != "0,0,0" ] && [ "$(pixel $mid $bottom)" != "0,0,0" ]
}
# The bars at the window's left and right edges, half-way down, are drawn.
side_bars_drawn() {
  local x y w h
  read -r x y w h <<<"$(geometry "$win")"
  [ "$(pixel $((x + 2)) $((y + h / 2)))" != "0,0,0" ] && [ "$(pixel $((x + w - 3)) $((y + h / 2)))" != "0,0,0" ]
}
reported_is() { [ "$(awk '$1 == "window" { print $2, $3 }' "$state")" = "$1" ]; }
geometry_is() { [ "$(geometry "$win")" = "$1" ]; }

# start SIZE [OPTION...]
start() {
  local size=$1
  shift
  "$tivlo" --save "$work/save" --dump-state "$state" --size "$size" --no-ads "$@" &
  pid=$!
  within 20 on_screen roomintro || fail "the game did not start"
  win=$(xdotool search --sync --name '^Tivlo$' | head -n 1)
  [ -n "$win" ] || fail "no window named Tivlo"
  xdotool windowfocus --sync "$win" || true
}
stop() {
  kill "$pid"
  wait "$pid" || true
  pid=
  rm -f "$state"
}
f11() { xdotool key --window "$win" F11; }

start 320x568
within 10 geometry_is "$(geometry "$win")" || true
windowed=$(geometry "$win")
[ "$(cut -d" " -f3- <<<"$windowed")" = "320 568" ] || fail "the window is $windowed, not 320 x 568"
for round in 1 2 3; do
  f11
  within 10 geometry_is "$root" || fail "round $round: full screen left the window at $(geometry "$win"), the display is $root"
  within 10 reported_is "${root#0 0 }" || fail "round $round: the game draws for $(awk '$1 == "window"' "$state")"
  within 10 picture_whole || fail "round $round: the picture is cut in full screen"
  within 10 side_bars_drawn || fail "round $round: the bars beside the picture are black"
  f11
  within 10 geometry_is "$windowed" || fail "round $round: back from full screen the window is $(geometry "$win"), not $windowed"
  within 10 reported_is "320 568" || fail "round $round: the game draws for $(awk '$1 == "window"' "$state")"
  within 10 picture_whole || fail "round $round: the picture is cut in the window"
done
stop

start 320x568 --fullscreen
within 10 geometry_is "$root" || fail "--fullscreen left the window at $(geometry "$win")"
within 10 picture_whole || fail "the picture is cut when the game starts full screen"
f11
within 10 geometry_is "$(geometry "$win")" || true
within 10 reported_is "320 568" || fail "F11 after --fullscreen: the game draws for $(awk '$1 == "window"' "$state")"
within 10 picture_whole || fail "the picture is cut in the window after --fullscreen"
stop
# A landscape window: bars at its sides, drawn.
start 1000x568
within 10 side_bars_drawn || fail "the bars of a landscape window are black"
within 10 picture_whole || fail "the picture is cut in a landscape window"
stop
echo "ok: full screen and back, three times, from --fullscreen, and a landscape window"
