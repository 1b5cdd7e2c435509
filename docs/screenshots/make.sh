#!/usr/bin/env bash
# Pictures of every screen for the README, drawn offscreen (no window, no display needed):
#   docs/screenshots/make.sh [PATH/TO/tivlo]
# runs screens.txt, effects.txt, phone.txt (at a tall phone's size), words.txt, moments.txt and
# returning.txt (on a save with a chapter open) and defi.txt with tivlo --screenshot
# and names each picture after the "# picture:" line
# above its dump, in this folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tivlo=${1:-$here/../../build/src/platform/sdl/tivlo}
[ -x "$tivlo" ] || { echo "make.sh: no game at $tivlo (build it: cmake --build build --target tivlo)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each script's pictures, numbered on from the last script's: SCRIPT [--size WxH].
index=0
shoot() {
  local script=$here/$1
  shift
  rm -rf "$out" && mkdir -p "$out"
  "$tivlo" --screenshot "$out" --script "$script" --seed 1 "$@" >/dev/null
  mapfile -t names < <(sed -n 's/^# picture: *//p' "$script")
  count=$(find "$out" -name '*.png' | wc -l)
  [ "$count" -eq "${#names[@]}" ] || { echo "make.sh: $count pictures for ${#names[@]} names in $script" >&2; exit 1; }
  for i in "${!names[@]}"; do
    index=$((index + 1))
    n=$(printf '%04d' $((i + 1)))
    cp "$out/$n.png" "$here/$(printf '%02d' $index)-${names[$i]}.png"
    echo "$here/$(printf '%02d' $index)-${names[$i]}.png"
  done
}
shoot screens.txt
shoot effects.txt
shoot phone.txt --size 780x1688
shoot words.txt
shoot moments.txt
# A returning player's story, on a save with chapter 2 open.
returning=$(mktemp -d)
printf '[chapitre]\nchap2=unlock\n' >"$returning/chap.ini"
shoot returning.txt --save "$returning"
rm -rf "$returning"
# Le Défi du jour: the welcome screen's button and a day's result card.
shoot defi.txt
# The house advert's card, drawn by the desktop tests when asked to keep their pictures.
tests=$(dirname "$tivlo")/tivlo_desktop_tests
if [ -x "$tests" ]; then
  TIVLO_KEEP_PICTURES="$here" "$tests" --gtest_filter='*AdvertCard*' >/dev/null && echo "$here/advert.png"
fi
