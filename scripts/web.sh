#!/usr/bin/env bash
# lifebench in a web browser.
#
#   scripts/web.sh              builds the page into build-web/site/
#   scripts/web.sh serve [PORT] builds it, then serves it on 127.0.0.1:PORT
#                               (default 8080) until interrupted
#
# Installs what it needs from Debian's packages first (emscripten, and
# python3 to serve), and the GIF encoder gifenc from the npm registry.
# LIFEBENCH_WEB_TESTS=1 also builds the key probe of the browser tests
# into build-web/probe/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build-web

scripts/deps.sh --web

# The font converter runs here, built with this machine's compiler.
mkdir -p "$build"
# The converter is every file of tools/fonts/.
stale=0
[ -x "$build/psf_to_cpp" ] || stale=1
for f in tools/fonts/*; do [ "$f" -nt "$build/psf_to_cpp" ] && stale=1; done
if [ $stale = 1 ]; then
  g++ -std=c++20 -O1 -I. tools/fonts/*.cpp -o "$build/psf_to_cpp"
fi

# The GIF encoder, a pinned version from the npm registry.
gifenc=$build/npm/node_modules/gifenc/dist/gifenc.esm.js
if [ ! -f "$gifenc" ]; then
  mkdir -p "$build/npm"
  (cd "$build/npm" && npm install --no-audit --no-fund --no-save --prefix . gifenc@1.0.3 >/dev/null)
fi

# emcc needs Debian's node modules (acorn) when the node on PATH is not Debian's.
export NODE_PATH=/usr/share/nodejs
tests=OFF
[ "${LIFEBENCH_WEB_TESTS:-0}" = 1 ] && tests=ON
emcmake cmake -S . -B "$build" -DLIFEBENCH_HOST=web -DCMAKE_BUILD_TYPE=Release -DLIFEBENCH_TESTS=$tests \
  -DLIFEBENCH_PSF_TO_CPP="$root/$build/psf_to_cpp" -DLIFEBENCH_GIFENC="$root/$gifenc" >/dev/null
cmake --build "$build" -j"${LIFEBENCH_JOBS:-$(nproc)}"
echo "web.sh: the page is in $build/site/"

if [ "${1:-}" = "serve" ]; then
  port=${2:-8080}
  echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl-C ends it)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/site"
fi
