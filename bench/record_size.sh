#!/usr/bin/env bash
# Recording benchmark: for each clock given (default 1000), a headless run
# that seeds the world from that clock, runs it for N generations (default
# 1000) while recording at scale 1, and exits; prints the size of the GIF,
# its bytes per generation and the time the run took.
# Usage: bench/record_size.sh [BUILD_DIR] [N] [CLOCK...]
set -euo pipefail
build=${1:-build}
n=${2:-1000}
shift $(( $# > 2 ? 2 : $# ))
clocks=("${@:-1000}")
[ ${#clocks[@]} -gt 0 ] || clocks=(1000)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
keys="[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER]"
keys+=" wait:2 [/] [R] wait:$n"
for clock in "${clocks[@]}"; do
  start=$(date +%s.%N)
  "$build/lifebench" --headless --clock "$clock" --record "$out/run.gif" --keys "$keys"
  end=$(date +%s.%N)
  size=$(stat -c %s "$out/run.gif")
  awk -v c="$clock" -v n="$n" -v b="$size" -v s="$start" -v e="$end" \
    'BEGIN { printf "clock %s: %d generations recorded in %d bytes (%.2f MB, %.0f bytes a generation) in %.2f s\n",
             c, n, b, b / 1e6, b / n, e - s }'
done
