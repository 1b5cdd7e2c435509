#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, then runs each for a bounded time.
#   scripts/fuzz.sh              30 s per target (what CI runs)
#   scripts/fuzz.sh --long       10 minutes per target
#   scripts/fuzz.sh --parallel   every target at once, one core each (with --long: 10 minutes)
#   FUZZ_SECONDS=120 scripts/fuzz.sh [TARGET...]
# Targets: kvfile kvfile_disk base64 highscores script (kvfile_disk shares kvfile's seeds and
# words). Each starts from tests/fuzz/corpus/<target>/ (with
# the words of tests/fuzz/<target>.dict, where there is one) and
# grows its working corpus in build-fuzz/corpus/<target>/. Exits non-zero when any target
# crashes, leaks, trips a sanitizer or times out; the failing input is left in
# build-fuzz/artifacts/<target>/ and can be replayed with
#   build-fuzz/tests/fuzz/fuzz_<target> build-fuzz/artifacts/<target>/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
parallel=0
targets=()
for a in "$@"; do
  case "$a" in
    --long) seconds=${FUZZ_SECONDS:-600} ;;
    --parallel) parallel=1 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) targets+=("$a") ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=(kvfile kvfile_disk base64 highscores script)

build=${FUZZ_BUILD_DIR:-build-fuzz}
cxx=${FUZZ_CXX:-clang++-14}
command -v "$cxx" >/dev/null || { echo "fuzz.sh: $cxx not found (scripts/deps.sh ci installs it)" >&2; exit 2; }

mkdir -p "$build"
CXX=$cxx cmake -S . -B "$build" -DTIVLO_FUZZ=ON -DTIVLO_SANITIZE=ON -DTIVLO_BUILD_DESKTOP=OFF \
  -DTIVLO_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 2; }
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" \
  --target $(printf 'fuzz_%s ' "${targets[@]}")

# The targets write their files through the game's crash-safe saves, which flush to the device:
# on a memory-backed directory that costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=$(mktemp -d /dev/shm/tivlo-fuzz-XXXXXX)
  trap 'rm -rf "$TMPDIR"' EXIT
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# One target: its log in $build/fuzz-T.log, its summary line in $build/fuzz-T.summary.
run_target() {
  local t=$1 bin="$build/tests/fuzz/fuzz_$1" work="$build/corpus/$1" art="$build/artifacts/$1"
  local log="$build/fuzz-$1.log" rc runs crashes
  rm -rf "$art"
  mkdir -p "$work" "$art"
  echo "== fuzz $t for ${seconds}s"
  # The disk target reads the same files as the memory one: it shares its seeds and words.
  local seeds=${t%_disk}
  local dict=()
  [ -f "tests/fuzz/$seeds.dict" ] && dict=(-dict="tests/fuzz/$seeds.dict")
  set +e
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$art/" "${dict[@]}" "$work" "tests/fuzz/corpus/$seeds" \
    >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  crashes=$(find "$art" -type f | wc -l)
  echo "$t: $runs inputs in ${seconds}s, exit $rc, $crashes failing inputs" >"$build/fuzz-$t.summary"
  if [ $rc -ne 0 ]; then
    tail -n 60 "$log" >&2
    return 1
  fi
}

failed=()
summary=()
if [ "$parallel" = 1 ]; then
  pids=()
  for t in "${targets[@]}"; do run_target "$t" & pids+=($!); done
  for i in "${!targets[@]}"; do wait "${pids[$i]}" || failed+=("${targets[$i]}"); done
else
  for t in "${targets[@]}"; do run_target "$t" || failed+=("$t"); done
fi
for t in "${targets[@]}"; do summary+=("$(cat "$build/fuzz-$t.summary")"); done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: failures in: ${failed[*]}" >&2
  exit 1
fi
