#!/usr/bin/env bash
# The browser game's end-to-end tests, from a fresh checkout: installs what they need (as root;
# otherwise prints the apt-get line), builds build-web/ with `make web`, then runs the tests,
# which serve build-web/ on a free port of 127.0.0.1 and drive Debian's Chromium headless as a
# phone. Exits non-zero when a test fails.
#   tests/web/run.sh
#   TIVLO_SCREENSHOTS=docs/screenshots/web tests/web/run.sh   also keeps the screenshots there
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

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
npm ci --no-audit --no-fund --loglevel=error
npm test
