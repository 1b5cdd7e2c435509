#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, then runs each for a bounded time.
#   scripts/fuzz.sh              30 s per target (what CI runs)
#   scripts/fuzz.sh --long       10 minutes per target
#   scripts/fuzz.sh --parallel   every target at once, one core each (with --long: 10 minutes)
#   scripts/fuzz.sh --long --parallel ini:2 script   TARGET:N runs N workers on that target
#   FUZZ_SECONDS=120 scripts/fuzz.sh [TARGET...]
# Targets: the parsers alone, fast: ini (the INI scanner, number reader, save document and
# data index), script_parse (the script reader), highscores_parse (the score table's reader),
# base64, dict_image (the compiled dictionary: any text compiled and read back, any damage to
# an image read safely); the whole paths, slower and deeper: kvfile (the key-value service in memory),
# kvfile_disk (the same on disk), highscores (read, add, save, read again), script (a script
# run against a whole game). Each starts from tests/fuzz/corpus/<seeds>/ with the words of
# tests/fuzz/<seeds>.dict (ini, dict_image and kvfile_disk use kvfile's, script_parse script's,
# highscores_parse highscores') and grows its working corpus in build-fuzz/corpus/<target>/.
# Exits non-zero when any target crashes, leaks, trips a sanitizer or times out; the failing
# input is left in build-fuzz/artifacts/<target>/ and can be replayed with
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
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) targets+=("$a") ;;
  esac
done
[ ${#targets[@]} -eq 0 ] &&
  targets=(ini script_parse highscores_parse base64 dict_image kvfile kvfile_disk highscores script)
# TARGET:N asks for N workers on the target (libFuzzer's -fork, sharing one corpus).
declare -A workers=()
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if [[ $t == *:* ]]; then workers[${t%%:*}]=${t##*:}; targets[$i]=${t%%:*}; fi
done

build=${FUZZ_BUILD_DIR:-build-fuzz}
cxx=${FUZZ_CXX:-clang++-14}
command -v "$cxx" >/dev/null || { echo "fuzz.sh: $cxx not found (scripts/deps.sh ci installs it)" >&2; exit 2; }

mkdir -p "$build"
CXX=$cxx cmake -S . -B "$build" -DTIVLO_FUZZ=ON -DTIVLO_SANITIZE=ON -DTIVLO_BUILD_DESKTOP=OFF \
  -DTIVLO_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 2; }
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}" \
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
  # The parsers' own targets and the disk's read the same files as the whole paths: they share
  # their seeds and words.
  local seeds=${t%_disk}
  seeds=${seeds%_parse}
  [ "$seeds" = ini ] || [ "$seeds" = dict_image ] && seeds=kvfile
  local dict=()
  [ -f "tests/fuzz/$seeds.dict" ] && dict=(-dict="tests/fuzz/$seeds.dict")
  # Inputs no longer than the format needs to show every kind of line: a longer one costs more
  # and reaches nothing new (a saved table is some 300 bytes, a script line a few words).
  local max_len
  case "$t" in
    ini | script_parse) max_len=256 ;;
    highscores | highscores_parse) max_len=512 ;;
    kvfile | kvfile_disk | dict_image) max_len=1024 ;;
    *) max_len=4096 ;;
  esac
  local fork=()
  [ -n "${workers[$t]:-}" ] && fork=(-fork="${workers[$t]}")
  set +e
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    "${fork[@]}" -print_final_stats=1 -artifact_prefix="$art/" "${dict[@]}" "$work" \
    "tests/fuzz/corpus/$seeds" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  # With workers, the inputs of them all: the last "#N:" line of the log.
  [ -z "$runs" ] && runs=$(grep -o '^#[0-9]*:' "$log" | tail -n 1 | tr -dc '0-9')
  [ -z "$runs" ] && runs='?'
  local w=${workers[$t]:-1}
  crashes=$(find "$art" -type f | wc -l)
  echo "$t: $runs inputs in ${seconds}s ($w worker$([ "$w" = 1 ] || echo s)), exit $rc, $crashes failing inputs" >"$build/fuzz-$t.summary"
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
