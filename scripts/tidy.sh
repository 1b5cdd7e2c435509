#!/usr/bin/env bash
# clang-tidy with .clang-tidy over the project's own sources, as the build compiles them.
#   scripts/tidy.sh [FILE-REGEX]    every translation unit of build/ (or $BUILD_DIR) whose path
#                                   matches (default: all of src/, tests/, tools/, bench/)
# Configures the build first when it has no compile_commands.json. Fails on any warning.
# TIDY_JOBS=N runs N at once (default: the processors, at most 6).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
filter=${1:-"$root/(src|tests|tools|bench)/"}

runner=
for candidate in run-clang-tidy-14 run-clang-tidy; do
  command -v "$candidate" >/dev/null && { runner=$candidate; break; }
done
[ -n "$runner" ] || { echo "tidy.sh: run-clang-tidy not found (scripts/deps.sh lint installs it)" >&2; exit 2; }
tidy=clang-tidy
command -v clang-tidy-14 >/dev/null && tidy=clang-tidy-14

[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" >/dev/null
jobs=${TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ -z "${TIDY_JOBS:-}" ] && [ "$jobs" -gt 6 ] && jobs=6

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The runner always asks for colours: they are taken out of the log.
"$runner" -clang-tidy-binary "$(command -v "$tidy")" -p "$build" -j "$jobs" -quiet \
  "$filter" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
# Keep only the findings: the runner also prints each command and the count of warnings it
# suppressed in system headers.
if grep -Eq ': (warning|error): ' "$log"; then
  grep -E -A3 ': (warning|error): ' "$log" >&2
  echo "tidy.sh: $(grep -Ec ': (warning|error): ' "$log") findings" >&2
  exit 1
fi
echo "tidy.sh: no findings"
