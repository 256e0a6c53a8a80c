#!/usr/bin/env bash
# Instructions per call of the idle step and its parts, counted by callgrind
# in bench/step_bench (so a busy machine does not blur them): the bare
# generation, a settled soup's idle step, a fresh soup's first 50 idle steps
# (per step), a full-screen redraw and an unchanged display, then the bounds
# the idle step is held to. Given several build directories, counts each in
# turn, for before-and-after figures from one run.
# Usage: bench/step_instructions.sh [BUILD_DIR...]   (default: build)
set -euo pipefail
[ $# -gt 0 ] || set -- build
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions per call of function $3 while benchmark $2 of build $1 runs.
per_call() {
  local file=$out/cg
  valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect="$3" \
    --compress-strings=no --compress-pos=no \
    "$1/bench/step_bench" --benchmark_filter="^$2\$" --benchmark_min_time=0.05 >/dev/null 2>&1
  awk -v fn="cfn=$3" '
    $0 == fn { want = 1; next }
    want && /^calls=/ { sub(/^calls=/, ""); calls += $1 }
    { want = 0 }
    /^totals:/ { total = $2 }
    END { if (calls > 0) printf "%.0f", total / calls; else printf "nan" }' "$file"
}

for build in "$@"; do
  gen=$(per_call "$build" BM_BareGeneration 'lifebench::generation()')
  settled=$(per_call "$build" BM_SettledStep 'lifebench::mystep()')
  fresh=$(per_call "$build" BM_FreshSoupSteps 'lifebench::mystep()')
  redraw=$(per_call "$build" BM_FullRedraw 'lifebench::display()')
  unchanged=$(per_call "$build" BM_UnchangedDisplay 'lifebench::display()')
  echo "$build: instructions per call"
  echo "  bare generation $gen, settled step $settled, fresh soup step $fresh (first 50 generations)"
  echo "  full-screen redraw $redraw, unchanged display $unchanged"
  # The settled step beyond its generation (the scan of the planes, the few
  # blinkers drawn, the cursor's service) is held in instructions, not as a
  # share of the generation: the generation's own count follows the
  # instruction set chosen at run time (callgrind's CPU takes the AVX2 path),
  # and a faster generation must not read as a slower display.
  awk -v g="$gen" -v s="$settled" -v f="$fresh" 'BEGIN {
    printf "  fresh / settled %.2f (at most 2), settled / bare generation %.2f\n", f / s, s / g
    printf "  settled step beyond its generation %d (at most 3500)\n", s - g }'
done
