#!/usr/bin/env bash
# Makes the program's icon from the program itself: a headless run places a
# glider on the paused, empty world, and the 16 x 16 pixels around it on the
# two-colour screen are enlarged by whole factors (pixels stay square) into
# packaging/icons/NxN/lifebench.png.
#
#   scripts/make-icon.sh [LIFEBENCH_BINARY [OUTPUT_DIR]]
#
# Defaults: build/lifebench and packaging/icons. Needs ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/lifebench}
out=${2:-packaging/icons}
sizes=(16 32 48 64 128 256)

# The glider's top-left cell, and the screen pixel where a cell's outline
# starts: a cell (c, r) is drawn at (16 + 5c, 35 + 5r) and is 4 pixels wide.
col=10 row=10
crop_x=$((16 + 5 * col - 1)) crop_y=$((35 + 5 * row - 1))

toggle="wait:2 [/] [C] [C] wait:2"  # Cell menu, Cell value toggle
keys="[P]"                          # pause: the world stays as drawn
for ((i = 0; i < row; i++)); do keys+=" [SHIFT-ARROW-DOWN]"; done
for ((i = 0; i < col; i++)); do keys+=" [SHIFT-ARROW-RIGHT]"; done
# .O.
# ..O
# OOO
keys+=" [SHIFT-ARROW-RIGHT] $toggle"
keys+=" [SHIFT-ARROW-RIGHT] [SHIFT-ARROW-DOWN] $toggle"
keys+=" [SHIFT-ARROW-DOWN] $toggle"
keys+=" [SHIFT-ARROW-LEFT] $toggle"
keys+=" [SHIFT-ARROW-LEFT] $toggle"
# The blinking cursor goes well clear of the picture.
for ((i = 0; i < 8; i++)); do keys+=" [SHIFT-ARROW-RIGHT]"; done
keys+=" wait:3"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$binary" --headless --snapshot "$work/screen.png" --keys "$keys"

for size in "${sizes[@]}"; do
  mkdir -p "$out/${size}x${size}"
  # -scale enlarges by pixel replication; -strip and no time chunks keep the
  # file the same from run to run.
  convert "$work/screen.png" -crop "16x16+${crop_x}+${crop_y}" +repage -scale "$((size * 100 / 16))%" \
    -strip -define png:exclude-chunks=date,time "$out/${size}x${size}/lifebench.png"
done
echo "icons written to $out: ${sizes[*]}"
