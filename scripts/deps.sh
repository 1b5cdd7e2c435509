#!/usr/bin/env bash
# Installs the Debian packages a task needs (as root), or prints the apt-get line to run.
#   scripts/deps.sh build     compilers, CMake, GoogleTest, Google Benchmark, audio encoder,
#                             GNU time and Python for the stress scripts
#   scripts/deps.sh desktop   the SDL2 libraries of the desktop game
#   scripts/deps.sh window    the real-window tests: Xvfb, xauth, xdotool, xwininfo, openbox
#   scripts/deps.sh ci        what the CI run adds: clang's fuzzer runtime, ImageMagick
#   scripts/deps.sh lint      clang-format and clang-tidy, for scripts/format.sh and scripts/tidy.sh
#   scripts/deps.sh web       the browser game: Emscripten, the acorn module its optimiser
#                             loads, rsvg-convert, sox, fontTools (the WOFF2 fonts)
#   scripts/deps.sh web-test  adds the three browser engines and npm, for the browser's
#                             end-to-end tests: Chromium, Firefox ESR, WebKitGTK's MiniBrowser
#                             and WebKitWebDriver (under Xvfb, with openbox to fill the screen),
#                             and PulseAudio (a silent sound server for Firefox and WebKit)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

pkgs=()
for group in "$@"; do
  case "$group" in
    build) pkgs+=(build-essential cmake pkg-config googletest libgtest-dev libbenchmark-dev
                  nlohmann-json3-dev libcli11-dev time python3
                  libogg-dev libvorbis-dev) ;;
    desktop) pkgs+=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev librsvg2-common fonts-dejavu-core xfonts-base) ;;
    window) pkgs+=(xvfb xauth xdotool x11-utils openbox) ;;
    ci) pkgs+=(clang libclang-rt-14-dev imagemagick) ;;
    lint) pkgs+=(clang-format-14 clang-tidy-14) ;;
    web) pkgs+=(emscripten node-acorn librsvg2-bin sox libsox-fmt-mp3 nodejs python3-fonttools python3-brotli) ;;
    web-test) pkgs+=(chromium npm firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb openbox
                     pulseaudio gstreamer1.0-plugins-base gstreamer1.0-plugins-good) ;;
    *) echo "deps.sh: unknown group $group" >&2; exit 2 ;;
  esac
done
# Extra packages a tool folder asks for, one per line.
for extra in "$here"/../tools/*/PACKAGES; do
  [ -f "$extra" ] && while read -r p; do [ -n "$p" ] && [ "${p#\#}" = "$p" ] && pkgs+=("$p"); done < "$extra"
done

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && continue
  # Node and npm may come from elsewhere than Debian's packages; a working one will do.
  case "$p" in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Some Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
