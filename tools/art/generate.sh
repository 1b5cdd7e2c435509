#!/usr/bin/env bash
# Draws every picture of the game into assets/images/, one SVG per image of the game's image
# table (read from the game itself by tivlo-art-table, so sizes always match the table, and
# each monster is drawn in the theme of the chapter the game's chapter table puts it in).
#   tools/art/generate.sh                 builds tivlo-art-table in build-art/ and draws
#   BUILD_DIR=build tools/art/generate.sh uses another, already configured, build directory
# Needs Debian's python3-fonttools and fonts-dejavu-core (scripts/deps.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-art}
out=$root/assets/images

# Debian's Python, which sees Debian's python3-* packages.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
if ! "$python" -c 'import fontTools' 2>/dev/null; then
  echo "generate.sh: fontTools is missing: run scripts/deps.sh build (as root), or" >&2
  echo "  sudo apt-get install -y python3-fonttools fonts-dejavu-core" >&2
  exit 1
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DTIVLO_BUILD_DESKTOP=OFF -DTIVLO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target tivlo-art-table -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

table=$(mktemp)
trap 'rm -f "$table"' EXIT
"$build/tools/art/tivlo-art-table" >"$table"

mkdir -p "$out"
# Start clean, so that a picture the table no longer names does not linger.
find "$out" -maxdepth 1 -name '*.svg' -delete
PYTHONPATH="$root/tools/art" "$python" -m tivloart "$table" "$out"
