#!/usr/bin/env bash
# Peak memory of the desktop game through a whole chapter, in a real window under an X server:
# the story, the welcome and chapter screens, then chapter 1 played by typing the longest word
# of each deal (tivlo-dico finds it) and Enter, until the chapter ends. The game's VmHWM (its
# peak resident memory) and VmRSS are read from /proc as it plays. Goal: under 100 MB.
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" tests/stress/desktop_memory.sh \
#       build-stress/src/platform/sdl/tivlo build-stress/tools/dico/tivlo-dico
#
# Prints one line: the peak, the memory at the end, the screen reached and the words played.
set -euo pipefail
tivlo=$1
dico=$2
. "$(dirname "$0")/../platform/sdl/window_lib.sh"
kib() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$pid/status"; }
ready() { [ "$(stateof attack)" = 1 ] && [ "$(stateof numero)" = 0 ] && [ "$(letters | wc -c)" -eq 16 ]; }
fighting() { on_screen roomcombat; }

"$tivlo" --save "$work/save" --dump-state "$state" --size 360x640 --no-ads --seed 5 &
pid=$!
within 20 on_screen roomintro || fail "the game did not start"
win=$(xdotool search --sync --name '^Tivlo$' | head -n 1)
xdotool windowfocus --sync "$win" || true
within 40 shown continueracc || fail "the continue button never showed"
click continueracc
within 10 on_screen roomacceuil || fail "no welcome screen"
click start
within 10 on_screen roomchapritre || fail "no chapter screen"
click boutonchap1
within 10 on_screen roomcombat || fail "chapter 1 did not open"

words=0
peak=0
while fighting; do
  if ! within 15 ready; then
    fighting || break
    # A word left in the row (a key lost on the way): take its letters back and go on.
    for _ in $(seq 16); do xdotool key BackSpace; done
    within 15 ready || break
  fi
  fighting || break
  word=$("$dico" best "$(letters)" 1 | head -n 1)
  [ -n "$word" ] || fail "no word in $(letters)"
  xdotool type --delay 40 "$(printf '%s' "$word" | tr 'A-Z' 'a-z')"
  xdotool key Return
  words=$((words + 1))
  now=$(kib VmHWM)
  [ "${now:-0}" -gt "$peak" ] && peak=$now
  sleep 0.3
done
sleep 1
peak=$(kib VmHWM)
rss=$(kib VmRSS)
# The OpenGL driver's own code and data (under Xvfb: Mesa's llvmpipe, which maps all of LLVM),
# which a machine with a GPU replaces by its own driver.
gl=$(awk '/^[0-9a-f]+-[0-9a-f]+ / { gl = ($6 ~ /libLLVM|_dri\.so|libgallium|libGLX_mesa|libglapi/) }
          /^Rss:/ && gl { n += $2 } END { print n + 0 }' "/proc/$pid/smaps")
awk -v p="$peak" -v r="$rss" -v g="$gl" -v w="$words" -v s="$(field screen)" 'BEGIN {
  printf "desktop tivlo, chapter 1: peak %.1f MiB (VmHWM), %.1f MiB at the end (VmRSS), of which the OpenGL driver %.1f MiB; %d words typed, ended on %s\n", p / 1024, r / 1024, g / 1024, w, s }'
