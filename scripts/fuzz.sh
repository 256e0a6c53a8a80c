#!/usr/bin/env bash
# Runs every libFuzzer target of a sanitized build for a bounded time.
#
#   scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [PARALLEL_TARGETS]
#
# BUILD_DIR is a build configured with -DLIFEBENCH_SANITIZE=ON
# -DLIFEBENCH_FUZZ=ON (scripts/test.sh makes one in build-asan). Each target
# first replays the inputs kept under tests/fuzz/regressions/<target> (inputs
# that once made it fail), then fuzzes from its seeds in tests/fuzz/corpus/
# <target> (the PSF target also from the fonts the build compiled in). The
# corpus a run grows is kept in BUILD_DIR/fuzz-work/<target>/corpus, so the
# next run starts from it; an input that fails is written to
# BUILD_DIR/fuzz-work/<target>/ as crash-*, leak-* or timeout-*: copy it into
# the regressions folder once the fault is mended.
#
# Prints the executions of every target and fails when any target fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [PARALLEL_TARGETS]}
seconds=${2:-30}
jobs=${3:-2}
build=$(cd "$build" && pwd)
src=$(pwd)

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

targets=()
for t in "$build"/fuzz/*_fuzz; do
  [ -x "$t" ] && targets+=("$(basename "$t" _fuzz)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $build/fuzz (configure with -DLIFEBENCH_FUZZ=ON)" >&2
  exit 1
fi

run_one() {
  local name=$1 work="$build/fuzz-work/$1"
  local bin="$build/fuzz/${name}_fuzz" log="$work/log"
  mkdir -p "$work/corpus" "$work/cwd"
  : > "$log"
  local regressions="$src/tests/fuzz/regressions/$name"
  if compgen -G "$regressions/*" > /dev/null; then
    if ! (cd "$work/cwd" && "$bin" "$regressions"/*) >> "$log" 2>&1; then
      echo "$name: a kept regression input fails again (see $log)"
      return 1
    fi
  fi
  local seeds=()
  [ -d "$src/tests/fuzz/corpus/$name" ] && seeds+=("$src/tests/fuzz/corpus/$name")
  [ "$name" = psf ] && mkdir -p "$work/fonts" && cp "$build"/*.psf "$work/fonts/" && seeds+=("$work/fonts")
  # The command-line target reads --keys-file names in its own directory.
  printf '[ENTER] wait:2 [ESC]\n' > "$work/cwd/keys.txt"
  if ! (cd "$work/cwd" && "$bin" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "${seeds[@]}") >> "$log" 2>&1; then
    echo "$name: FAILED (input and report: $work, $log)"
    grep -m 3 -E "ERROR|SUMMARY|runtime error" "$log" || true
    return 1
  fi
  local execs
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "$name: ${execs:-?} executions in ${seconds} s, corpus $(ls "$work/corpus" | wc -l) inputs"
}
export -f run_one
export build src seconds

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} || status=1
exit $status
