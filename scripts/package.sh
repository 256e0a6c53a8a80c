#!/usr/bin/env bash
# Builds the Debian package lifebench_VERSION_ARCH.deb in build-deb/, checks
# it with lintian and prints its path. LIFEBENCH_MAINTAINER="Name <address>"
# in the environment names its maintainer (the Maintainer field, the
# changelog's sign-off, the copyright file's contact).
# Install it with: sudo apt-get install ./build-deb/lifebench_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFEBENCH_TESTS=OFF -DLIFEBENCH_BENCH=OFF \
  ${LIFEBENCH_MAINTAINER:+"-DLIFEBENCH_MAINTAINER=$LIFEBENCH_MAINTAINER"} >/dev/null
cmake --build build-deb -j"$(nproc)" >/dev/null
rm -f build-deb/lifebench_*.deb
(cd build-deb && cpack -G DEB) >build-deb/cpack.log 2>&1 || { cat build-deb/cpack.log >&2; exit 1; }
# Debian's checker, when it is installed (scripts/deps.sh --test installs
# it): any error or warning fails the build.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning build-deb/lifebench_*.deb 2>/dev/null
fi
ls "$PWD"/build-deb/lifebench_*.deb
