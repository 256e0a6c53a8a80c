#!/usr/bin/env bash
# Builds lifebench and starts it. Arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFEBENCH_TESTS=OFF -DLIFEBENCH_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target lifebench
exec build/lifebench "$@"
