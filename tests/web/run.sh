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

summary=()
failed=0
IFS=, read -r -a wanted <<< "$engines"
for engine in "${wanted[@]}"; do
  case "$engine" in chromium) files=("${all[@]}") ;; firefox|webkit) files=("${every[@]}") ;;
    *) echo "run.sh: unknown engine $engine (chromium, firefox, webkit)" >&2; exit 2 ;; esac
  echo "== $engine: ${files[*]}"
  start=$(date +%s)
  log=$(mktemp)
  set +e
  TIVLO_ENGINE=$engine node --test --test-concurrency=1 --test-timeout=600000 \
    --test-reporter=tap "${files[@]}" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  set -e
  pass=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$log" | tail -1)
  fail=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$log" | tail -1)
  rm -f "$log"
  pass=${pass:-0}
  fail=${fail:-0}
  # A run that ended without its counts (a crash) counts as a failure.
  if [ "$rc" -ne 0 ] && [ "$fail" -eq 0 ]; then fail=1; fi
  [ "$fail" -gt 0 ] && failed=1
  echo "($engine took $(($(date +%s) - start)) s)"
  summary+=("$engine: $pass passed, $fail failed")
done

printf '%s\n' "${summary[@]}"
exit "$failed"
