#!/usr/bin/env bash
# Checks the includes of the program's own folders against the layer table in
# the README's Layout section: the lines between "<!-- layers -->" and
# "<!-- /layers -->" of the form
#
#     FROM  may include  TARGET TARGET ...
#
# where FROM is a folder (app/, host/window/) or one file (app/main.cpp) and
# each TARGET a folder (menu/), one header (menu/pads.h), a library's header
# in angle brackets (<SDL.h>), or "-" for nothing.
#
# A file belongs to the most specific folder that has a line: host/window/x.cpp
# to host/window/'s line, not host/'s. It may include what that line and a
# line of its own allow, and always the headers of its own folder (not of the
# folders below it). Every #include "folder/file.h" is checked; of the
# includes in angle brackets, those of the libraries the table names
# anywhere: a library named for one folder is seen by no other. Files outside
# the table's folders (tests/, bench/, the build folders) are not checked.
# Prints each include the table does not allow and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

table=$(sed -n '/<!-- layers -->/,/<!-- \/layers -->/p' README.md | grep -E '^ *[a-z_./]+ +may include' || true)
if [ -z "$table" ]; then
  echo "check-layers: no layer table in README.md" >&2
  exit 2
fi

declare -A allowed
folders=()
libraries=()
while read -r from _may _include targets; do
  allowed[$from]="$targets"
  case "$from" in */) folders+=("$from") ;; esac
  for t in $targets; do
    case "$t" in "<"*">") libraries+=("$t") ;; esac
  done
done <<<"$table"

# The folder whose line a file follows: the longest folder with a line that holds it.
owner() {
  local best="" f
  for f in "${folders[@]}"; do
    [[ "$1" == "$f"* && ${#f} -gt ${#best} ]] && best=$f
  done
  echo "$best"
}

is_library() {
  local l
  for l in "${libraries[@]}"; do [ "$l" = "$1" ] && return 0; done
  return 1
}

bad=0
checked=0
while IFS= read -r file; do
  folder=$(owner "$file")
  [ -n "$folder" ] || continue
  checked=$((checked + 1))
  own=$(dirname "$file")/
  rules="${allowed[$folder]} ${allowed[$file]:-}"
  while IFS=: read -r line inc; do
    if [[ "$inc" == "<"* ]]; then
      is_library "$inc" || continue
    fi
    ok=0
    # Its own folder's headers, not those of the folders below it.
    if [[ "$inc" == "$own"* && "${inc#"$own"}" != */* ]]; then ok=1; fi
    for t in $rules; do
      [ $ok = 1 ] && break
      case "$t" in
        -) ;;
        */) [[ "$inc" == "$t"* ]] && ok=1 ;;
        *) [[ "$inc" == "$t" ]] && ok=1 ;;
      esac
    done
    if [ $ok = 0 ]; then
      echo "$file:$line: includes $inc, which the layer table does not allow for ${folder}"
      bad=1
    fi
  done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]+("[a-z_]+/[^"]+"|<[^>]+>)' "$file" |
           sed -E 's/^([0-9]+):[^"<]*(["<][^">]+[">])$/\1:\2/; s/:"(.*)"$/:\1/')
done < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||')

if [ "$bad" = 1 ]; then
  echo "check-layers: includes outside the layer table (README.md, Layout)" >&2
  exit 1
fi
echo "check-layers: $checked files follow the layer table"
