#!/usr/bin/env bash
# `cmake --install` into a scratch prefix lays out exactly the program, the
# launcher, the samples, the man page, the desktop entry, the icons and the
# README, and the installed program runs from anywhere.
#   install_test.sh BUILD_DIR SOURCE_DIR
build=$1 source=$2
. "$(dirname "$0")/common.sh"

prefix=$scratch/prefix
install_into "$build" "$prefix"

expected=$scratch/expected
{
  printf '%s\n' bin/lifebench bin/lifebench-desktop \
    share/applications/lifebench.desktop share/doc/lifebench/README.md \
    share/man/man1/lifebench.1.gz share/man/man1/lifebench-desktop.1.gz
  for size in 16 32 48 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/lifebench.png"; done
  if [ -d "$source/images" ]; then tree_of "$source/images" | sed 's|^|share/lifebench/images/|'; fi
} | LC_ALL=C sort >"$expected"
tree_of "$prefix" >"$scratch/installed"
check "the installed files are the expected ones" diff -u "$expected" "$scratch/installed"

check "the samples folder is there even when empty" test -d "$prefix/share/lifebench/images"
if [ -d "$source/images" ]; then
  check "the samples are the repository's images/, byte for byte" diff -r "$source/images" "$prefix/share/lifebench/images"
fi
for program in lifebench lifebench-desktop; do
  check "bin/$program is executable" test -x "$prefix/bin/$program"
done
check "the launcher's man page is the program's" \
  test "$(readlink "$prefix/share/man/man1/lifebench-desktop.1.gz")" = lifebench.1.gz
check "the man page is gzip'd" gzip -t "$prefix/share/man/man1/lifebench.1.gz"
for size in 16 32 48 64 128 256; do
  check "the ${size}x${size} icon is a ${size} x ${size} PNG" \
    test "$(identify -format '%m %wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/lifebench.png")" \
    = "PNG ${size}x${size}"
done

# The installed program, started from an unrelated folder, writes its picture
# there.
mkdir "$scratch/elsewhere"
(cd "$scratch/elsewhere" && "$prefix/bin/lifebench" --headless --snapshot shot.png --keys '[P] wait:2')
check "the installed program writes its picture in the folder it runs in" is_screen_png "$scratch/elsewhere/shot.png"
check "the installed program tells its version" \
  test "$("$prefix/bin/lifebench" --version)" = "$("$build/lifebench" --version)"

finish
