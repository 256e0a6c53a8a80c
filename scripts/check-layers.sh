#!/usr/bin/env bash
# Checks every #include "folder/file.h" of the program's own folders against
# the layer table in the README's Layout section: the lines between
# "<!-- layers -->" and "<!-- /layers -->" of the form
#
#     FROM  may include  TARGET TARGET ...
#
# where FROM is a folder (app/) or one file (app/main.cpp) and each TARGET a
# folder (menu/) or one header (menu/pads.h). A file may include what its
# own line and its folder's line allow, and always its own folder. tests/,
# bench/ and the build folders are not checked. Prints each include the
# table does not allow and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

table=$(sed -n '/<!-- layers -->/,/<!-- \/layers -->/p' README.md | grep -E '^ *[a-z_./]+ +may include' || true)
if [ -z "$table" ]; then
  echo "check-layers: no layer table in README.md" >&2
  exit 2
fi

declare -A allowed
while read -r from _may _include targets; do
  allowed[$from]="$targets"
done <<<"$table"

bad=0
checked=0
for folder in "${!allowed[@]}"; do
  case "$folder" in */) ;; *) continue ;; esac
  while IFS= read -r file; do
    checked=$((checked + 1))
    rules="$folder ${allowed[$folder]} ${allowed[$file]:-}"
    while IFS=: read -r line inc; do
      ok=0
      for t in $rules; do
        case "$t" in
          */) [[ "$inc" == "$t"* ]] && ok=1 ;;
          *) [[ "$inc" == "$t" ]] && ok=1 ;;
        esac
        [ $ok = 1 ] && break
      done
      if [ $ok = 0 ]; then
        echo "$file:$line: includes $inc, which the layer table does not allow for ${folder}"
        bad=1
      fi
    done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/[^"]+"' "$file" |
             sed -E 's/^([0-9]+):.*"([^"]+)"/\1:\2/')
  done < <(git ls-files -- "$folder*.cpp" "$folder*.h" 2>/dev/null || find "$folder" -name '*.cpp' -o -name '*.h')
done

if [ "$bad" = 1 ]; then
  echo "check-layers: includes outside the layer table (README.md, Layout)" >&2
  exit 1
fi
echo "check-layers: $checked files follow the layer table"
