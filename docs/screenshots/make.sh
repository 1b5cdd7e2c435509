#!/usr/bin/env bash
# Pictures of every screen for the README, drawn offscreen (no window, no display needed):
#   docs/screenshots/make.sh [PATH/TO/tivlo]
# runs screens.txt with tivlo --screenshot and names each picture after the "# picture:" line
# above its dump, in this folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tivlo=${1:-$here/../../build/src/platform/sdl/tivlo}
[ -x "$tivlo" ] || { echo "make.sh: no game at $tivlo (build it: cmake --build build --target tivlo)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$tivlo" --screenshot "$out" --script "$here/screens.txt" --seed 1 >/dev/null
mapfile -t names < <(sed -n 's/^# picture: *//p' "$here/screens.txt")
count=$(find "$out" -name '*.png' | wc -l)
[ "$count" -eq "${#names[@]}" ] || { echo "make.sh: $count pictures for ${#names[@]} names" >&2; exit 1; }
for i in "${!names[@]}"; do
  n=$(printf '%04d' $((i + 1)))
  cp "$out/$n.png" "$here/$(printf '%02d' $((i + 1)))-${names[$i]}.png"
  echo "$here/$(printf '%02d' $((i + 1)))-${names[$i]}.png"
done
# The house advert's card, drawn by the desktop tests when asked to keep their pictures.
tests=$(dirname "$tivlo")/tivlo_desktop_tests
if [ -x "$tests" ]; then
  TIVLO_KEEP_PICTURES="$here" "$tests" --gtest_filter='*AdvertCard*' >/dev/null && echo "$here/advert.png"
fi
