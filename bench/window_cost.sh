#!/usr/bin/env bash
# Processor cost of the window: starts a virtual X server, runs lifebench in
# its window at the default speed and scale, and reports the share of one
# core the program uses over SECONDS (default 10) three times: waiting in the
# menus, with a seeded world running, and with the running world being
# recorded (Shift-F12, typed with xdotool). The recording is kept only long
# enough to report its frames' size. Usage: bench/window_cost.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
secs=${2:-10}
work=$(mktemp -d)
# The X server picks a free display number itself and reports it.
numfile=$work/display
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$numfile" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${prog:-}" ] && kill "$prog" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$numfile" ] && break; sleep 0.2; done
display=:$(head -n1 "$numfile")

# Ticks of user and system time the process has used so far.
ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# Share of one core used by process $1 over $secs seconds.
share() {
  local t0 t1
  t0=$(ticks "$1")
  sleep "$secs"
  t1=$(ticks "$1")
  awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$secs" 'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }'
}

# The script's idle polls (paced at 60 a second) keep the program in the
# menus for the first measurement; then it seeds and runs the world.
(cd "$work" && DISPLAY=$display exec "$build/lifebench" --clock 1000 --keys "wait:$((secs * 60 + 120)) [P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:2 [/] [R]") &
prog=$!
sleep 1
menus=$(share "$prog")
sleep 3
running=$(share "$prog")
if [ -n "${WINDOW_COST_SHOT:-}" ]; then
  DISPLAY=$display import -silent -window root "$WINDOW_COST_SHOT"
fi
echo "waiting in the menus: $menus % of a core; world running at the default speed: $running % of a core ($secs s each)"

# Recording: Shift-F12 into the window starts it and, a measurement later,
# stops it again.
window=$(DISPLAY=$display xdotool search --onlyvisible --name '^lifebench( - .*)?$' | head -1)
DISPLAY=$display xdotool windowfocus --sync "$window" key shift+F12
sleep 1
recording=$(share "$prog")
DISPLAY=$display xdotool windowfocus --sync "$window" key shift+F12
for _ in $(seq 100); do [ -s "$work/lifebench-0001.gif" ] && break; sleep 0.1; done
size=$(stat -c %s "$work/lifebench-0001.gif" 2>/dev/null || echo 0)
echo "world running and recorded: $recording % of a core ($secs s; the recording took $size bytes over $((secs + 1)) s)"
