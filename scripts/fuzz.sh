#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, then runs each for a bounded time.
#   scripts/fuzz.sh              30 s per target (what CI runs)
#   scripts/fuzz.sh --long       10 minutes per target
#   FUZZ_SECONDS=120 scripts/fuzz.sh [TARGET...]
# Targets: kvfile base64 highscores script. Each starts from tests/fuzz/corpus/<target>/ (with
# the words of tests/fuzz/<target>.dict, where there is one) and
# grows its working corpus in build-fuzz/corpus/<target>/. Exits non-zero when any target
# crashes, leaks, trips a sanitizer or times out; the failing input is left in
# build-fuzz/artifacts/<target>/ and can be replayed with
#   build-fuzz/tests/fuzz/fuzz_<target> build-fuzz/artifacts/<target>/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
targets=()
for a in "$@"; do
  case "$a" in
    --long) seconds=${FUZZ_SECONDS:-600} ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) targets+=("$a") ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=(kvfile base64 highscores script)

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
failed=()
summary=()
for t in "${targets[@]}"; do
  bin="$build/tests/fuzz/fuzz_$t"
  work="$build/corpus/$t"
  art="$build/artifacts/$t"
  rm -rf "$art"
  mkdir -p "$work" "$art"
  log="$build/fuzz-$t.log"
  echo "== fuzz $t for ${seconds}s"
  set +e
  dict=()
  [ -f "tests/fuzz/$t.dict" ] && dict=(-dict="tests/fuzz/$t.dict")
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$art/" "${dict[@]}" "$work" "tests/fuzz/corpus/$t" \
    >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  crashes=$(find "$art" -type f | wc -l)
  summary+=("$t: $runs inputs in ${seconds}s, exit $rc, $crashes failing inputs")
  if [ $rc -ne 0 ]; then
    failed+=("$t")
    tail -n 60 "$log" >&2
  fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: failures in: ${failed[*]}" >&2
  exit 1
fi
