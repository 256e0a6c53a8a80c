#!/usr/bin/env bash
# Builds lifebench with its tests and runs every test: the normal build and
# its suite, then a second build with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) that runs the whole suite again, every
# fuzz target for a bounded time (scripts/fuzz.sh) and the monkey test of the
# sanitized program, then the program and the monkey built with the same
# sanitizers under GCC, the compiler of the release, and the monkey run over
# that program. Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
scripts/check-layers.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFEBENCH_TESTS=ON -DLIFEBENCH_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"
scripts/tsan.sh build-tsan  # the step's threads under ThreadSanitizer

# The page: the web build and its tests in headless Chromium, against the
# headless program of the build above.
web_start=$SECONDS
LIFEBENCH_WEB_TESTS=1 LIFEBENCH_JOBS=$jobs scripts/web.sh
/usr/bin/python3 tests/web/web_test.py build-web build
/usr/bin/python3 tests/web/workbench_test.py build-web build
/usr/bin/python3 tests/web/run_test.py build-web build
echo "test.sh: the web build and its browser tests took $((SECONDS - web_start)) s"

# The sanitized build: tests, fuzz targets and the monkey from one build.
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFEBENCH_TESTS=ON \
  -DLIFEBENCH_BENCH=OFF -DLIFEBENCH_SANITIZE=ON -DLIFEBENCH_FUZZ=ON
cmake --build build-asan -j"$jobs"
# The runtimes symbolize with llvm-symbolizer (llvm-14, from scripts/deps.sh):
# named explicitly, so a report never depends on what PATH holds.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] || { echo "no llvm-symbolizer at $symbolizer (scripts/deps.sh --test installs llvm-14)" >&2; exit 1; }
export ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer
export ASAN_OPTIONS=strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The packaging tests check the installed program and package, which are
# the normal build's: they are not run again here.
ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" -E '^packaging\.'
scripts/fuzz.sh build-asan "${LIFEBENCH_FUZZ_SECONDS:-30}" 2
build-asan/tools/monkey build-asan/lifebench build-asan/monkey --runs 200 --keys 5000 --jobs 2
# Again with the workbench's actions and pointer strokes among the keys.
build-asan/tools/monkey build-asan/lifebench build-asan/monkey-workbench --runs 100 --keys 5000 --jobs 2 --workbench

# The same sanitizers under GCC, which builds the release: its headers and
# code differ from clang's (an intrinsic that is a typed access in GCC's
# headers and none in clang's, say), so undefined behaviour can hide from
# the clang build. Only the program and the monkey are built (the monkey
# links the whole core); the runtimes take the settings above.
gcc_start=$SECONDS
CC=gcc CXX=g++ cmake -S . -B build-gcc-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFEBENCH_TESTS=ON \
  -DLIFEBENCH_BENCH=OFF -DLIFEBENCH_SANITIZE=ON -DLIFEBENCH_FUZZ=OFF
cmake --build build-gcc-asan -j"$jobs" --target lifebench monkey
build-gcc-asan/tools/monkey build-gcc-asan/lifebench build-gcc-asan/monkey --runs 200 --keys 5000 --jobs 2
echo "test.sh: the GCC sanitizer build and its monkey runs took $((SECONDS - gcc_start)) s"
