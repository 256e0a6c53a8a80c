#!/usr/bin/env bash
# Builds the Debian package lifebench_VERSION_ARCH.deb in build-deb/ and
# prints its path. Install it with: sudo apt-get install ./build-deb/lifebench_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFEBENCH_TESTS=OFF -DLIFEBENCH_BENCH=OFF >/dev/null
cmake --build build-deb -j"$(nproc)" >/dev/null
rm -f build-deb/lifebench_*.deb
(cd build-deb && cpack -G DEB) >build-deb/cpack.log 2>&1 || { cat build-deb/cpack.log >&2; exit 1; }
ls "$PWD"/build-deb/lifebench_*.deb
