#!/usr/bin/env bash
# The project's C++ style (.clang-format) over its own sources: src/, tests/, tools/, bench/.
#   scripts/format.sh --check [FILE...]   lists every file whose layout differs, and fails if any
#   scripts/format.sh --fix [FILE...]     rewrites them in place
# Without FILEs: every .cpp and .h that git tracks in those folders. Tables laid out by hand sit
# between "// clang-format off" and "// clang-format on", which the formatter leaves alone.
# CLANG_FORMAT=... picks the formatter (default: clang-format-14, the one CI runs, else
# clang-format); other versions may lay a few lines out differently.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=
files=()
for a in "$@"; do
  case "$a" in
    --check | --fix) mode=$a ;;
    -h | --help) sed -n '2,8p' "$0"; exit 0 ;;
    -*) echo "format.sh: unknown option $a (--check or --fix)" >&2; exit 2 ;;
    *) files+=("$a") ;;
  esac
done
[ -n "$mode" ] || { echo "usage: scripts/format.sh --check|--fix [FILE...]" >&2; exit 2; }

fmt=${CLANG_FORMAT:-}
if [ -z "$fmt" ]; then
  for candidate in clang-format-14 clang-format; do
    command -v "$candidate" >/dev/null && { fmt=$candidate; break; }
  done
fi
[ -n "$fmt" ] && command -v "$fmt" >/dev/null ||
  { echo "format.sh: clang-format not found (scripts/deps.sh lint installs it)" >&2; exit 2; }

if [ ${#files[@]} -eq 0 ]; then
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
      'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')
  else
    mapfile -t files < <(find src tests tools bench \( -name node_modules -prune \) -o \
      -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
  fi
fi
[ ${#files[@]} -gt 0 ] || { echo "format.sh: no files" >&2; exit 2; }

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6
if [ "$mode" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$jobs" "$fmt" --style=file -i
  echo "format.sh: ${#files[@]} files formatted with $fmt"
  exit 0
fi

bad=()
for f in "${files[@]}"; do
  "$fmt" --style=file "$f" | cmp -s - "$f" || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "format.sh: ${#bad[@]} of ${#files[@]} files differ from .clang-format ($fmt):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "see the changes with: $fmt --style=file FILE | diff FILE -" >&2
  if [ ${#bad[@]} -le 8 ]; then
    echo "fix them with: scripts/format.sh --fix ${bad[*]}" >&2
  else
    echo "fix them with: scripts/format.sh --fix (all files) or --fix FILE..." >&2
  fi
  exit 1
fi
echo "format.sh: ${#files[@]} files as .clang-format lays them out ($fmt)"
