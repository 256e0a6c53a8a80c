#!/usr/bin/env bash
# Whole-process benchmark: a headless run that seeds the world from a fixed
# clock, runs it for N idle steps (default 20000) under RULE (default Life)
# and exits; prints the time and the rate of idle steps.
# Usage: bench/headless_run.sh [BUILD_DIR] [N] [RULE]
set -euo pipefail
build=${1:-build}
n=${2:-20000}
rule=${3:-B3/S23}
keys="[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER]"
keys+=" wait:2 [/] [R] wait:$n"
start=$(date +%s.%N)
"$build/lifebench" --headless --clock 1000 --rule "$rule" --keys "$keys"
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v n="$n" \
  'BEGIN { t = e - s; printf "%d idle steps in %.3f s: %.0f steps a second (start-up included)\n", n, t, n / t }'
