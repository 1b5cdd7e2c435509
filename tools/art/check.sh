#!/usr/bin/env bash
# The art checks (tools/art/tivloart/checks.py) on the pictures in assets/images: every monster
# against its own chapter's backdrop (contrast at least 3 : 1), the fifty told apart (the
# closest pair's distance), and nothing cut at the edge of its box.
#   tools/art/check.sh TIVLO_ART_TABLE [--sheet OUT.png]
# Needs rsvg-convert, ImageMagick's convert and Debian's numpy (tools/art/PACKAGES).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
table_tool=${1:?usage: check.sh TIVLO_ART_TABLE [--sheet OUT.png]}
shift
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
table=$(mktemp)
trap 'rm -f "$table"' EXIT
"$table_tool" >"$table"
PYTHONPATH="$root/tools/art" "$python" -m tivloart.checks "$table" "$root/assets/images" --check "$@"
