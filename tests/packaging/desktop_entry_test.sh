#!/usr/bin/env bash
# The installed desktop entry passes desktop-file-validate, starts the
# installed launcher and names an icon that the install provides.
#   desktop_entry_test.sh BUILD_DIR
build=$1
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
icon=$(key Icon)
check "the entry names an installed icon" test -n "$(find "$prefix/share/icons/hicolor" -path "*/apps/$icon.png")"

finish
