#!/usr/bin/env bash
# The committed icons are what scripts/make-icon.sh makes from the program
# as it draws today, and each is a glider: three live cells below, one above
# right of the middle, one between, drawn as the screen draws cells (4 x 4
# outlines on a 5-pixel pitch), enlarged with square pixels.
#   icon_test.sh BUILD_DIR SOURCE_DIR
build=$1 source=$2
. "$(dirname "$0")/common.sh"

"$source/scripts/make-icon.sh" "$build/lifebench" "$scratch/icons" >/dev/null

# The 16 x 16 picture of a glider whose top-left cell outline starts at (1, 1).
glider() {
  local x y cx cy in_cell on
  for ((y = 0; y < 16; y++)); do
    for ((x = 0; x < 16; x++)); do
      on=0
      for cell in "1 0" "2 1" "0 2" "1 2" "2 2"; do
        read -r cx cy <<<"$cell"
        local left=$((1 + 5 * cx)) top=$((1 + 5 * cy))
        in_cell=$((x >= left && x <= left + 3 && y >= top && y <= top + 3))
        if ((in_cell && (x == left || x == left + 3 || y == top || y == top + 3))); then on=1; fi
      done
      printf '%d' "$on"
    done
    echo
  done
}
# An icon's pixels, one row a line, 1 for lit, read back at 16 x 16.
pixels() { convert "$1" -sample 16x16 -threshold 50% -depth 1 pbm:- | tail -c 32 | od -An -v -tu1 |
  tr -s ' ' '\n' | grep -v '^$' | while read -r byte; do
    for ((b = 7; b >= 0; b--)); do printf '%d' $(((byte >> b) & 1 ^ 1)); done
  done | fold -w 16
  echo; }

glider >"$scratch/glider"
for size in 16 32 48 64 128 256; do
  committed=$source/packaging/icons/${size}x${size}/lifebench.png
  made=$scratch/icons/${size}x${size}/lifebench.png
  check "the ${size}x${size} icon is committed" test -f "$committed"
  [ -f "$committed" ] || continue
  check "the committed ${size}x${size} icon is what make-icon.sh makes now" \
    test "$(compare -metric AE "$committed" "$made" null: 2>&1)" = 0
  check "the ${size}x${size} icon is ${size} x ${size}" test "$(identify -format %wx%h "$committed")" = "${size}x${size}"
  pixels "$committed" >"$scratch/icon"
  check "the ${size}x${size} icon is a glider of lit cell outlines on the dark screen" diff "$scratch/glider" "$scratch/icon"
done

finish
