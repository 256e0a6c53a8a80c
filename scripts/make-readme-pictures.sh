#!/usr/bin/env bash
# Makes the README's pictures from the program itself:
#
#   docs/window.png     the window (under a virtual X server) with the Block
#                       menu and its Disk submenu open over a seeded world
#   docs/glider-gun.gif a headless recording: the glider gun read from
#                       images/gosper, stamped, and run for 150 generations
#
#   scripts/make-readme-pictures.sh [LIFEBENCH_BINARY [OUTPUT_DIR]]
#
# Defaults: build/lifebench and docs. Needs Xvfb, xdotool and ImageMagick's
# import (scripts/deps.sh --test installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/lifebench}")
out=${2:-docs}
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

seed="[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:5"

# --- the recording: the program records itself --------------------------------
# Paused, the cursor to (8, 12); Block, Disk, Read stamp (the name comes on
# standard input), Stamp; Unbegin block; then Run for 150 generations.
keys="[P]"
for ((i = 0; i < 12; i++)); do keys+=" [SHIFT-ARROW-DOWN]"; done
for ((i = 0; i < 8; i++)); do keys+=" [SHIFT-ARROW-RIGHT]"; done
keys+=" wait:2 [/] [B] [D] [R] wait:3 [/] [B] [D] [S] wait:3 [/] [B] [U] wait:3 [/] [R] wait:150"
echo "images/gosper" | "$binary" --headless --record "$work/glider-gun.gif" --record-delay 6 --keys "$keys" >/dev/null
mv "$work/glider-gun.gif" "$out/glider-gun.gif"

# --- the window, under a virtual X server on a free display ------------------
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
(cd "$work" && exec "$binary" --clock 1000 --scale 1 --keys "$seed [/] [B] [D] wait:5") &
program_pid=$!
window=""
for ((i = 0; i < 100; i++)); do
  window=$(xdotool search --onlyvisible --name '^lifebench( - .*)?$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "make-readme-pictures: no window appeared" >&2; exit 1; }
sleep 1  # the script's keys are typed and the menus drawn
import -silent -window "$window" "$out/window.png"
xdotool windowfocus --sync "$window" key alt+q
wait "$program_pid" || true
program_pid=""

# The page in headless Chromium, the same menus open at scale 2.
scripts/web.sh >/dev/null
/usr/bin/python3 tests/web/page_picture.py build-web "$out/web.png" "$seed [/] [B] [D] wait:5" --size 1730x720
ls -l "$out/window.png" "$out/glider-gun.gif" "$out/web.png"
