#!/usr/bin/env bash
# `cmake --install` into a scratch prefix lays out exactly the program, the
# launcher, the samples, the man page, the desktop entry, the MIME types, the
# icons, the README, the copyright file and the changelog; the installed
# program runs from anywhere, lists and reads the installed samples when
# started in an empty folder, and, through the desktop launcher, stamps an
# installed sample.
#   install_test.sh BUILD_DIR SOURCE_DIR
build=$1 source=$2
. "$(dirname "$0")/common.sh"

prefix=$scratch/prefix
install_into "$build" "$prefix"

expected=$scratch/expected
{
  printf '%s\n' bin/lifebench bin/lifebench-desktop \
    share/applications/lifebench.desktop share/mime/packages/lifebench.xml \
    share/doc/lifebench/README.md share/doc/lifebench/copyright share/doc/lifebench/changelog.gz \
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
# Started by the desktop launcher in a new home, the program finds the
# installed glider at the stamp prompt and stamps it, as it does when run in
# the repository; an empty world there would prove nothing.
if [ -f "$source/images/glider" ]; then
  stamp_glider='[P] [/] [B] [D] [R] wait:3 [/] [B] [D] [S] wait:3'
  mkdir "$scratch/home"
  (cd "$scratch/elsewhere" && printf 'images/glider\n' |
    HOME=$scratch/home "$prefix/bin/lifebench-desktop" --headless --snapshot desk.png --keys "$stamp_glider" >/dev/null)
  (cd "$source" && printf 'images/glider\n' |
    "$build/lifebench" --headless --snapshot "$scratch/repo.png" --keys "$stamp_glider" >/dev/null)
  "$build/lifebench" --headless --snapshot "$scratch/empty.png" --keys '[P] wait:3'
  same() { test "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0; }
  differ() { ! same "$1" "$2"; }
  check "the launcher's run stamps the installed glider as a run in the repository does" \
    same "$scratch/elsewhere/desk.png" "$scratch/repo.png"
  check "... and the glider is on the screen" differ "$scratch/repo.png" "$scratch/empty.png"
fi
# Started in an empty folder, the installed program lists its samples at the
# stamp prompt and reads one named without its folder, as at the prompt so
# on the command line; the stamp is the one a run in the repository makes.
if [ -f "$source/images/glider" ]; then
  samples=$prefix/share/lifebench/images
  mkdir "$scratch/empty"
  out=$(cd "$scratch/empty" && printf 'glider\n' |
    "$prefix/bin/lifebench" --headless --snapshot prompt.png --keys "$stamp_glider")
  check "the prompt lists the installed samples" grep -qF " Directory of $samples" <<<"$out"
  check "... with the glider among them" grep -q 'glider' <<<"$out"
  check "the name typed is read from the installed samples" grep -qF " using '$samples/glider'" <<<"$out"
  check "... and stamps the glider" same "$scratch/empty/prompt.png" "$scratch/repo.png"
  # Named on the command line, a pattern opens stamped at once: the same
  # picture as the repository's sample named so.
  (cd "$scratch/empty" && "$prefix/bin/lifebench" glider --headless --snapshot named.png --keys '[P] wait:3 [/] [B] [D] [S] wait:3')
  (cd "$source" && "$build/lifebench" images/glider --headless --snapshot "$scratch/repo-named.png" \
    --keys '[P] wait:3 [/] [B] [D] [S] wait:3')
  check "a sample named on the command line is found there too" same "$scratch/empty/named.png" "$scratch/repo-named.png"
  check "... and opens on the screen" differ "$scratch/repo-named.png" "$scratch/empty.png"
  check "nothing but the pictures is written there" test "$(ls "$scratch/empty")" = "$(printf 'named.png\nprompt.png')"
fi
check "the installed program tells its version" \
  test "$("$prefix/bin/lifebench" --version)" = "$("$build/lifebench" --version)"

finish
