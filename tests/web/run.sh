#!/usr/bin/env bash
# The browser game's end-to-end tests, from a fresh checkout: installs what they need (as root;
# otherwise prints the apt-get line), builds build-web/ with `make web`, then runs the tests,
# which serve build-web/ on a free port of 127.0.0.1 and drive a phone in each browser engine:
# Debian's Chromium (Playwright), Firefox ESR (Puppeteer, WebDriver BiDi) and WebKitGTK's
# MiniBrowser (Selenium, WebKitWebDriver, under Xvfb). A test file that opens its phone with
# engines.mjs's openPhone() runs on every engine; the others run on Chromium. Ends with one
# line per engine, "ENGINE: N passed, M failed", and exits non-zero when a test failed.
#   tests/web/run.sh
#   TIVLO_ENGINES=chromium,firefox tests/web/run.sh        fewer engines
#   TIVLO_SERIAL=1 tests/web/run.sh                        the engines one after the other
#   TIVLO_SCREENSHOTS=docs/screenshots/web tests/web/run.sh   also keeps the screenshots there
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
engines=${TIVLO_ENGINES:-chromium,firefox,webkit}

"$root/scripts/deps.sh" web web-test
make -C "$root" web
# The tests find words in the dealt letters with the game's own dictionary tool, and compare
# the day's challenge with the native build's (tivlo-sim).
cmake --build "$root/build-web-host" -j "$jobs" --target tivlo-dico tivlo-sim

if [ -n "${TIVLO_SCREENSHOTS:-}" ]; then
  case "$TIVLO_SCREENSHOTS" in /*) ;; *) TIVLO_SCREENSHOTS="$root/$TIVLO_SCREENSHOTS" ;; esac
  export TIVLO_SCREENSHOTS
fi

cd "$here"
# Puppeteer drives Debian's Firefox: it downloads no browser of its own.
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

all=(*.test.mjs)
every=()
for f in "${all[@]}"; do grep -q 'openPhone' "$f" && every+=("$f"); done

# The engines run at once, each with its own server, profile and screen (TIVLO_SERIAL=1: one
# after the other); each one's log is printed whole once it is done.
run_engine() {
  local engine=$1 log=$2 start rc files
  case "$engine" in chromium) files=("${all[@]}") ;; *) files=("${every[@]}") ;; esac
  start=$(date +%s)
  set +e
  { echo "== $engine: ${files[*]}"
    TIVLO_ENGINE=$engine node --test --test-concurrency=1 --test-timeout=600000 \
      --test-reporter=tap "${files[@]}" 2>&1; } > "$log"
  rc=$?
  set -e
  echo "($engine took $(($(date +%s) - start)) s)" >> "$log"
  echo "$rc" > "$log.rc"
}

IFS=, read -r -a wanted <<< "$engines"
for engine in "${wanted[@]}"; do
  case "$engine" in chromium|firefox|webkit) ;;
    *) echo "run.sh: unknown engine $engine (chromium, firefox, webkit)" >&2; exit 2 ;; esac
done
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
for engine in "${wanted[@]}"; do
  if [ -n "${TIVLO_SERIAL:-}" ]; then
    run_engine "$engine" "$logs/$engine"
    cat "$logs/$engine"
  else
    run_engine "$engine" "$logs/$engine" &
  fi
done
wait

summary=()
failed=0
for engine in "${wanted[@]}"; do
  log=$logs/$engine
  [ -n "${TIVLO_SERIAL:-}" ] || cat "$log"
  rc=$(cat "$log.rc" 2>/dev/null || echo 1)
  pass=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$log" | tail -1)
  fail=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$log" | tail -1)
  pass=${pass:-0}
  fail=${fail:-0}
  # A run that ended without its counts (a crash) counts as a failure.
  if [ "$rc" -ne 0 ] && [ "$fail" -eq 0 ]; then fail=1; fi
  [ "$fail" -gt 0 ] && failed=1
  summary+=("$engine: $pass passed, $fail failed")
done

printf '%s\n' "${summary[@]}"
exit "$failed"
