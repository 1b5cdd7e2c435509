#!/usr/bin/env bash
# Installs the Debian packages the browser game needs (as root), or prints the apt-get line.
#   tools/web/deps.sh build   Emscripten, the acorn module its optimiser loads, rsvg-convert, sox
#   tools/web/deps.sh test    adds Chromium, for the end-to-end tests
set -euo pipefail

pkgs=()
for group in "$@"; do
  case "$group" in
    build) pkgs+=(emscripten node-acorn librsvg2-bin sox libsox-fmt-mp3 nodejs) ;;
    test) pkgs+=(chromium npm) ;;
    *) echo "deps.sh: unknown group $group" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm may come from elsewhere than Debian's packages; a working one will do.
filtered=()
for p in "${missing[@]}"; do
  case "$p" in
    nodejs) command -v node >/dev/null || filtered+=("$p") ;;
    npm) command -v npm >/dev/null || filtered+=("$p") ;;
    *) filtered+=("$p") ;;
  esac
done
[ ${#filtered[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${filtered[@]}"
else
  echo "Some Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${filtered[*]}" >&2
  exit 1
fi
