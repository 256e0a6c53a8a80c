#!/usr/bin/env bash
# Whole-process benchmark: what reading key scripts costs. A --keys-file of
# SIZE MiB (default 16, the largest one may be) of "[a] " keystrokes, read
# and parsed once (--help ends the run right after the command line), then
# the same size in two halves; prints the peak resident memory and the time
# of each, and the program's own peak with no script for comparison.
# Usage: bench/script_memory.sh [BUILD_DIR] [SIZE]
set -euo pipefail
build=${1:-build}
mib=${2:-16}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keys=$((mib * 1024 * 1024 / 4))
head -c $((keys * 4)) < <(yes '[a] ' | tr -d '\n') >"$work/full.txt"
head -c $((keys * 2)) "$work/full.txt" >"$work/half.txt"

# measure WHAT ARGS...: peak memory and time of one run.
measure() {
  local what=$1
  shift
  /usr/bin/time -f '%M %e' -o "$work/time" "$build/lifebench" --headless "$@" --help >/dev/null
  read -r kb seconds <"$work/time"
  awk -v w="$what" -v kb="$kb" -v s="$seconds" 'BEGIN { printf "%-38s peak %7.1f MB  %5.2f s\n", w, kb / 1024, s }'
}
measure "no script"
measure "one script of $mib MiB ($keys keys)" --keys-file "$work/full.txt"
measure "two scripts of $((mib / 2)) MiB" --keys-file "$work/half.txt" --keys-file "$work/half.txt"
