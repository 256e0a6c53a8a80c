#!/usr/bin/env bash
# Builds lifebench with its tests and runs every test: the normal build and
# its suite, the page's build and its browser tests, then a second build
# with AddressSanitizer and UndefinedBehaviorSanitizer (clang) that runs the
# whole suite again, every fuzz target for a bounded time (scripts/fuzz.sh)
# and the monkey test of the sanitized program, then the program and the
# monkey built with the same sanitizers under GCC, the compiler of the
# release, and the monkey run over that program. Any sanitizer report fails
# the run.
#
# Much of the suites waits (window and end-to-end tests sleep for the
# program under test, the browser tests for Chromium): the suites run side
# by side with the next build, which runs at a lower priority so the tests
# keep their pace, and ctest runs more tests at once than there are cores.
# What runs beside the foreground writes to a log under build-logs/, shown
# when it fails; each part's time is told at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
scripts/check-layers.sh
jobs=$(nproc)
# Tests at once: most of a window or end-to-end test's time is sleep.
test_jobs=$((jobs * 3 < jobs + 8 ? jobs * 3 : jobs + 8))
logs=$PWD/build-logs
mkdir -p "$logs"
start=$SECONDS
timings=()
# What runs beside the foreground ends with the script, however it ends.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

# part NAME COMMAND...: runs COMMAND in the foreground, timed.
part() {
  local name=$1 from=$SECONDS
  shift
  "$@"
  timings+=("$name: $((SECONDS - from)) s")
}
# beside NAME COMMAND...: starts COMMAND in the background, its output in
# build-logs/NAME.log; joined by `joined NAME`.
declare -A beside_pid beside_from
beside() {
  local name=$1
  shift
  beside_from[$name]=$SECONDS
  ("$@") >"$logs/$name.log" 2>&1 &
  beside_pid[$name]=$!
}
joined() {
  local name=$1 status=0
  wait "${beside_pid[$name]}" || status=$?
  timings+=("$name: done at $((SECONDS - start)) s, $((SECONDS - beside_from[$name])) s after its start")
  if [ "$status" != 0 ]; then
    echo "test.sh: $name failed (status $status); its log:" >&2
    cat "$logs/$name.log" >&2
    exit "$status"
  fi
}
# Builds at a lower priority, so that the tests running beside them keep
# their pace.
low() { nice -n 10 "$@"; }
# ctest with the costs of the long tests known beforehand
# (tests/ctest_costs.txt: name, runs and seconds, as ctest keeps them), so
# that they start first; ctest then keeps what it measures in the build
# folder for the next run.
suite() {
  local dir=$1
  shift
  mkdir -p "$dir/Testing/Temporary"
  [ -f "$dir/Testing/Temporary/CTestCostData.txt" ] || cp tests/ctest_costs.txt "$dir/Testing/Temporary/CTestCostData.txt"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$test_jobs" "$@"
}

web_suite() {
  # The page: the web build and its tests in headless Chromium, against the
  # headless program of the normal build.
  LIFEBENCH_WEB_TESTS=1 LIFEBENCH_JOBS=$jobs nice -n 10 scripts/web.sh
  /usr/bin/python3 tests/web/web_test.py build-web build
  /usr/bin/python3 tests/web/workbench_test.py build-web build
  /usr/bin/python3 tests/web/run_test.py build-web build
}

# The runtimes symbolize with llvm-symbolizer (llvm-14, from scripts/deps.sh):
# named explicitly, so a report never depends on what PATH holds.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] || { echo "no llvm-symbolizer at $symbolizer (scripts/deps.sh --test installs llvm-14)" >&2; exit 1; }
sanitized() {
  ASAN_SYMBOLIZER_PATH=$symbolizer UBSAN_SYMBOLIZER_PATH=$symbolizer \
    ASAN_OPTIONS=strict_string_checks=1:detect_stack_use_after_return=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$@"
}

# The normal build, then its suite and the page's beside the clang sanitizer
# build (tests, fuzz targets and the monkey from one build).
part "normal build" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFEBENCH_TESTS=ON -DLIFEBENCH_BENCH=ON
part "normal build" cmake --build build -j"$jobs"
beside "normal-suite" suite build
beside "web" web_suite
# The sanitizer builds keep only the line tables of the debugging
# information: all a report's symbolized stack needs, for much less to
# compile.
sanitizer_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DLIFEBENCH_TESTS=ON -DLIFEBENCH_BENCH=OFF -DLIFEBENCH_SANITIZE=ON)
CC=clang CXX=clang++ cmake -S . -B build-asan "${sanitizer_flags[@]}" -DLIFEBENCH_FUZZ=ON >"$logs/asan-configure.log"
part "clang sanitizer build" low cmake --build build-asan -j"$jobs"
joined "normal-suite"
cat "$logs/normal-suite.log" | tail -n 3

# The sanitized suite, beside the GCC sanitizer build, the fuzz targets
# (each fuzzed for a fixed time, whatever else runs) and the monkey over the
# clang program, the second run with the workbench's actions and pointer
# strokes among the keys. The packaging tests check the installed program
# and package, which are the normal build's: they are not run again here.
clang_monkey() {
  low build-asan/tools/monkey build-asan/lifebench build-asan/monkey --runs 200 --keys 5000 --jobs 2
  low build-asan/tools/monkey build-asan/lifebench build-asan/monkey-workbench --runs 100 --keys 5000 --jobs 2 --workbench
}
beside "sanitized-suite" sanitized suite build-asan -E '^packaging\.'
# The fuzzers run for their time whatever they get: they yield to the rest.
beside "fuzz" sanitized nice -n 19 scripts/fuzz.sh build-asan "${LIFEBENCH_FUZZ_SECONDS:-30}" 2
beside "clang-monkey" sanitized clang_monkey
# The step's threads under ThreadSanitizer.
beside "tsan" low scripts/tsan.sh build-tsan
# The same sanitizers under GCC, which builds the release: its headers and
# code differ from clang's (an intrinsic that is a typed access in GCC's
# headers and none in clang's, say), so undefined behaviour can hide from
# the clang build. Only the program and the monkey are built (the monkey
# links the whole core); the runtimes take the settings above.
CC=gcc CXX=g++ cmake -S . -B build-gcc-asan "${sanitizer_flags[@]}" -DLIFEBENCH_FUZZ=OFF >"$logs/gcc-asan-configure.log"
part "GCC sanitizer build" low cmake --build build-gcc-asan -j"$jobs" --target lifebench monkey
part "GCC monkey" sanitized low build-gcc-asan/tools/monkey build-gcc-asan/lifebench build-gcc-asan/monkey --runs 200 \
  --keys 5000 --jobs 2
joined "web"
tail -n 3 "$logs/web.log"
joined "fuzz"
tail -n 12 "$logs/fuzz.log"
joined "clang-monkey"
tail -n 4 "$logs/clang-monkey.log"
joined "sanitized-suite"
tail -n 3 "$logs/sanitized-suite.log"
joined "tsan"
tail -n 3 "$logs/tsan.log"

echo "test.sh: every test passed in $((SECONDS - start)) s"
printf 'test.sh:   %s\n' "${timings[@]}"
