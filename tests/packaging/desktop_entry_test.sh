#!/usr/bin/env bash
# The installed desktop entry passes desktop-file-validate, starts the
# installed launcher with the file a file manager opens (%f), names the
# pattern types it opens and an icon that the install provides; its Exec=
# line, run as a desktop runs it for a double-clicked pattern, opens the
# pattern in ~/lifebench.
#   desktop_entry_test.sh BUILD_DIR SOURCE_DIR
build=$1 source=$2
. "$(dirname "$0")/common.sh"

prefix=$scratch/prefix
install_into "$build" "$prefix"
entry=$prefix/share/applications/lifebench.desktop

check "desktop-file-validate passes the entry" desktop-file-validate "$entry"
key() { sed -n "s/^$1=//p" "$entry"; }
exec_line=$(key Exec)
check "the entry starts a command that the install provides" test -x "$prefix/bin/${exec_line%% *}"
check "the entry starts the launcher, which runs in ~/lifebench" test "${exec_line%% *}" = lifebench-desktop
check "the entry needs no terminal" test "$(key Terminal)" = false
check "the entry takes one file, as a path (%f)" test "$exec_line" = "lifebench-desktop %f"
check "the entry opens the Life pattern types" test -n "$(key MimeType | grep -E '(^|;)text/x-life-rle;')"
icon=$(key Icon)
check "the entry names an installed icon" test -n "$(find "$prefix/share/icons/hicolor" -path "*/apps/$icon.png")"

# A double-click on a pattern, with a space in its folder's name, far from
# ~/lifebench: the desktop runs Exec= with %f the file's path. The gun hangs
# at the cursor and is stamped, as a run of the build in the repository
# stamps it.
if [ -f "$source/images/gosper.rle" ]; then
  mkdir -p "$scratch/My Patterns" "$scratch/home"
  cp "$source/images/gosper.rle" "$scratch/My Patterns/gun.rle"
  keys='[P] wait:3 [/] [B] [D] [S] wait:3'
  read -r -a argv <<<"${exec_line%%%f*}"
  (cd / && HOME=$scratch/home "$prefix/bin/${argv[0]}" "$scratch/My Patterns/gun.rle" \
     --headless --keys "$keys snap:opened.png")
  (cd "$source" && "$build/lifebench" images/gosper.rle --headless --snapshot "$scratch/repo.png" --keys "$keys")
  check "the double-clicked pattern is opened and stamped in ~/lifebench" \
    test "$(compare -metric AE "$scratch/home/lifebench/opened.png" "$scratch/repo.png" null: 2>&1)" = 0
fi

finish
