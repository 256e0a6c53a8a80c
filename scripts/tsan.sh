#!/usr/bin/env bash
# The step's threads under ThreadSanitizer: builds the step-path test
# (tests/step_paths_test.cpp) alone with the engine it tests, with
# -fsanitize=thread, and runs the paths on threads with the plain kernels
# (the wider ones differ from them only in their instructions, the threads
# not at all) and the tests of the pool and the tiles; any report fails the
# run.
# Usage: scripts/tsan.sh [BUILD_DIR]   (default: build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-tsan}
mkdir -p "$out"
cxx=${CXX:-g++}
"$cxx" -std=c++20 -O2 -g -fsanitize=thread -pthread -I. -Itests \
  cells/engine/*.cpp platform/random.cpp tests/step_paths_test.cpp tests/support/plain_step.cpp \
  -lgtest -lgtest_main -o "$out/step_paths_test"
TSAN_OPTIONS="halt_on_error=1:${TSAN_OPTIONS:-}" "$out/step_paths_test" \
  --gtest_filter='Paths/EveryPath.*/plain_4_threads_*:StepPaths.*'
