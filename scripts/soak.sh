#!/usr/bin/env bash
# Runs the soak long: seeded random input on every screen, the game's invariants checked after
# every frame (tests/stress/soak.cpp). CI runs a slice of it as a unit test; this runs it on
# every core for as many frames as asked.
#   scripts/soak.sh                     nproc processes x 8 seeds x 250,000 frames
#   SOAK_FRAMES=1000000 SOAK_PROCS=4 SOAK_SEED=100 scripts/soak.sh
#   scripts/soak.sh --asan              the same under AddressSanitizer and UBSan
# A failure prints its seed, its frame and the tivlo-sim command that replays it, and the
# script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=${SOAK_FRAMES:-250000}
procs=${SOAK_PROCS:-$(nproc 2>/dev/null || echo 2)}
seed=${SOAK_SEED:-1000}
build=${SOAK_BUILD_DIR:-build-stress}
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--asan" ]; then
  build=$build/asan
  flags+=(-DTIVLO_SANITIZE=ON -DTIVLO_BUILD_DESKTOP=OFF -DTIVLO_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target tivlo_tests >/dev/null

logs=$(mktemp -d)
start=$(date +%s)
pids=()
for ((p = 0; p < procs; p++)); do
  TIVLO_SOAK_SEED=$((seed + 8 * p)) TIVLO_SOAK_FRAMES=$frames \
    "$build/tivlo_tests" --gtest_filter='Seeds/Soak.*' >"$logs/$p.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((p = 0; p < procs; p++)); do
  wait "${pids[$p]}" || failed=$((failed + 1))
done
seconds=$(( $(date +%s) - start ))

grep -h '^soak seed' "$logs"/*.log | sort -t' ' -k3,3n || true
total=$(grep -h '^soak seed' "$logs"/*.log | awk '{n += $4} END {print n + 0}')
seeds=$(grep -h '^soak seed' "$logs"/*.log | wc -l)
runs=$(grep -h '^soak seed' "$logs"/*.log | awk '{n += $6} END {print n + 0}')
words=$(grep -h '^soak seed' "$logs"/*.log | awk '{for (i = 1; i < NF; i++) if ($(i + 1) == "words") n += $i} END {print n + 0}')
echo "soak: $total frames over $seeds seeds ($runs runs, $words words played) in ${seconds}s, $failed failing processes"
# Frames on each screen over every seed, and how many seeds reached it.
grep -h '^soak seed' "$logs"/*.log | sed 's/.*frames on //' | awk '{
  for (i = 1; i < NF; i += 2) { n[$i] += $(i + 1); seen[$i]++ } }
  END { printf "frames on each screen (seeds that reached it):"
        for (s in n) printf " %s %d (%d)", s, n[s], seen[s]; print "" }'
if [ "$failed" -ne 0 ]; then
  grep -h -A4 'Failure\|soak seed .*, run ' "$logs"/*.log | head -40 >&2
  echo "soak.sh: failures; logs in $logs" >&2
  exit 1
fi
rm -rf "$logs"
