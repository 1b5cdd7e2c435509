#!/usr/bin/env bash
# The game installed like any other desktop game: `cmake --install` into a prefix of its own,
# then the installed tivlo, run from elsewhere with no --data, finds its data under the prefix
# and takes a picture of its first screen without a window. The menu entry and its icon are
# where a Linux desktop looks for them.
#   installed.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tivlo-installed-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
for f in bin/tivlo share/tivlo/dicto.ini share/tivlo/dicto.img share/tivlo/images \
         share/tivlo/fonts/fonts.tsv share/applications/tivlo.desktop \
         share/icons/hicolor/scalable/apps/tivlo.svg; do
  [ -e "$prefix/$f" ] || { echo "installed.sh: $f was not installed" >&2; exit 1; }
done
grep -qx 'Exec=tivlo' "$prefix/share/applications/tivlo.desktop"
grep -qx 'Icon=tivlo' "$prefix/share/applications/tivlo.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/tivlo.desktop"
fi

# Away from the source and the build trees: only the prefix can give it its data.
printf 'frames 30\ndump\n' >"$work/first.sim"
cd "$work"
"$prefix/bin/tivlo" --screenshot "$work/shots" --script "$work/first.sim" --save "$work/save" \
  --seed 1 >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }
picture=$work/shots/0001.png
[ -f "$picture" ] || { echo "installed.sh: no picture taken" >&2; cat "$work/run.log" >&2; exit 1; }
# The story's backdrop and texts, not a blank frame: a flat 640 x 1136 picture packs to a few KB.
size=$(stat -c %s "$picture")
[ "$size" -gt 20000 ] || { echo "installed.sh: the picture is blank ($size bytes)" >&2; exit 1; }
echo "installed.sh: the installed game took a picture of $size bytes"
