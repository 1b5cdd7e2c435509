#!/usr/bin/env bash
# The effects layer's word finder timed natively (g++ -O2, as the benchmarks build) and as
# WebAssembly (em++ -Os with the browser build's stand-in for from_chars, run by node, the
# JavaScript engine of Chromium), on the game's dictionary: bench/wasm/run.sh [OUTDIR]
set -euo pipefail
# Emscripten's optimiser loads the acorn module from Debian's folder of Node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build-ratio}
mkdir -p "$out"
sources=("$root/bench/wasm/best_word_ratio.cpp" "$root/src/effects/best_word.cpp"
         "$root"/src/tray/*.cpp "$root"/src/runtime/*.cpp "$root"/src/state/*.cpp)
flags=(-std=c++20 -DNDEBUG -I"$root/src")
g++ "${flags[@]}" -O2 "${sources[@]}" -o "$out/best_word_ratio"
em++ "${flags[@]}" -Os -include "$root/src/platform/web/compat/charconv_double.h" "${sources[@]}" \
  -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -o "$out/best_word_ratio.js"
echo "native:"
"$out/best_word_ratio" "$root/assets"
echo "wasm (node $(node --version)):"
node --no-experimental-fetch "$out/best_word_ratio.js" "$root/assets"
