#!/usr/bin/env bash
# The man page made at build time renders with `man -l` without a warning,
# documents every option the program's --help lists, and carries the menus,
# the files and the desktop folder.
#   manpage_test.sh BUILD_DIR
build=$1
. "$(dirname "$0")/common.sh"

page=$build/man/lifebench.1.gz
check "the build made the man page" test -f "$page"
[ -f "$page" ] || finish

export LC_ALL=C.UTF-8 MANWIDTH=80
set +e
man --warnings -l "$page" >"$scratch/page.txt" 2>"$scratch/warnings.txt"
status=$?
set -e
check "man -l renders the page" test "$status" -eq 0
check "man -l gives no warning" test ! -s "$scratch/warnings.txt"
sed 's/^/  warning: /' "$scratch/warnings.txt" >&2

# The page is made from this program's --help: every option it lists is there.
for option in $("$build/lifebench" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  check "the page documents $option" grep -q -- "$option" "$scratch/page.txt"
done
for heading in NAME SYNOPSIS DESCRIPTION MENUS FILES EXAMPLES; do
  check "the page has the section $heading" grep -qx "$heading" "$scratch/page.txt"
done
for term in 'Utilities' 'MENU.TMP' 'images/' '~/lifebench/' 'lifebench-desktop'; do
  check "the page names $term" grep -qF -- "$term" "$scratch/page.txt"
done
# The window's keys: every key --help lists, in its words (from the table
# of actions), is on the page with the same words.
MANWIDTH=250 man -l "$page" 2>/dev/null | tr -s ' \n' '  ' >"$scratch/flat.txt"
"$build/lifebench" --help | awk '
  found && /^  (Ctrl\+Shift\+[A-Z]|F1) / { if (key) print key "\t" words; key = $1; words = substr($0, 22); next }
  found && /^                     [^ ]/ && key { words = words " " substr($0, 22); next }
  found { if (key) print key "\t" words; exit }
  /list tells them:$/ { found = 1 }' >"$scratch/keys.tsv"
check "--help lists the window's keys" test -s "$scratch/keys.tsv"
while IFS=$'\t' read -r key words; do
  check "the page tells $key as --help does" grep -qF -- "$key $words" "$scratch/flat.txt"
done <"$scratch/keys.tsv"
# whatis and apropos find the page under both commands.
names=$(lexgrog "$page")
for name in lifebench lifebench-desktop; do
  check "the page's NAME line gives $name" grep -qF "\"$name - " <<<"$names"
done
check "the page's header names the version" \
  grep -qF "$("$build/lifebench" --version)" "$scratch/page.txt"

finish
