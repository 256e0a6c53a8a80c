#!/usr/bin/env bash
# lifebench-desktop, installed in a scratch prefix: it makes ~/lifebench with
# a copy of the installed samples, runs the program there with its arguments,
# leaves a user's own images/ alone, copies again when images/ is gone, and
# writes nothing outside ~/lifebench.
#   launcher_test.sh BUILD_DIR
build=$1
. "$(dirname "$0")/common.sh"

prefix=$scratch/prefix
install_into "$build" "$prefix"
samples=$prefix/share/lifebench/images
# Samples of our own, read-only as installed files are for a user, so the test
# does not depend on what the repository's images/ holds.
rm -rf "$samples" && mkdir -p "$samples/sub"
printf '3 1\r\n***\r\n' >"$samples/row.lif"
printf '#N glider\r\nx = 3, y = 3\r\nbo$2bo$3o!\r\n' >"$samples/sub/glider.rle"
chmod -R a-w "$samples"

home=$scratch/home
mkdir -p "$home" "$scratch/cwd"
launch() { (cd "$scratch/cwd" && env HOME="$home" "$prefix/bin/lifebench-desktop" "$@"); }

# First start (a key script's snap: picture is written where the program runs).
launch --headless --keys '[P] wait:2 snap:first.png'
folder=$home/lifebench
check "the first start makes ~/lifebench" test -d "$folder"
check "~/lifebench/images is a copy of the installed samples" diff -r "$samples" "$folder/images"
check "the copied samples are the user's to change" test -z "$(find "$folder/images" ! -perm -u+w)"
check "the program runs in ~/lifebench" is_screen_png "$folder/first.png"
check "nothing is written in the folder the launcher was started from" test -z "$(ls -A "$scratch/cwd")"
check "nothing is written in the home folder but lifebench/" test "$(ls -A "$home")" = lifebench
check "no part-made copy is left behind" test -z "$(find "$folder" -name '.images.*')"

# A user's own images/ stays as the user left it.
rm "$folder/images/row.lif"
printf '1 1\r\n*\r\n' >"$folder/images/mine.lif"
cp -r "$folder/images" "$scratch/users-images"
launch --headless --keys '[P] wait:2'
check "a second start leaves the user's images/ alone" diff -r "$scratch/users-images" "$folder/images"

# images/ removed: the next start copies the samples again.
rm -rf "$folder/images"
launch --headless --keys '[P] wait:2'
check "a start after images/ was removed copies the samples again" diff -r "$samples" "$folder/images"

# Arguments go to the program, and its status comes back.
check "arguments reach the program" test "$(launch --version)" = "$("$prefix/bin/lifebench" --version)"
set +e
launch --no-such-option 2>/dev/null
status=$?
set -e
check "the program's exit status comes back (2 for a bad command line)" test "$status" -eq 2

# A pattern named relative to where the launcher starts is read from there,
# though the program runs in ~/lifebench; one that is not there is left for
# the program to look for (in ~/lifebench, its images/, the samples); an
# option's value is never taken for the pattern.
printf '2 1\r\n**\r\n' >"$scratch/cwd/pair.lif"
stamp='[P] wait:3 [/] [B] [D] [S] wait:3'
launch pair.lif --headless --snapshot pair.png --keys "$stamp"
launch --headless --snapshot row.png --keys "$stamp" row.lif
launch --headless --snapshot none.png --keys '[P] wait:3'
check "a pattern named from where the launcher started is stamped" \
  test "$(compare -metric AE "$folder/pair.png" "$folder/none.png" null: 2>&1)" != 0
check "a pattern that is not there is found in ~/lifebench/images" \
  test "$(compare -metric AE "$folder/row.png" "$folder/none.png" null: 2>&1)" != 0
check "the two are not the same stamp" \
  test "$(compare -metric AE "$folder/row.png" "$folder/pair.png" null: 2>&1)" != 0
rm "$scratch/cwd/pair.lif"
touch "$scratch/cwd/1000"
set +e
launch --headless --clock 1000 --keys '[P] wait:2' 2>/dev/null
status=$?
set -e
check "an option's value that names a file here is passed as it is, not as a path" test "$status" -eq 0
check "... and the file here is left alone" test ! -s "$scratch/cwd/1000"
rm "$scratch/cwd/1000"

# The files of --keys-file, --snapshot and --record named relative to where
# the launcher starts are read and written there, as the program itself
# takes them, in both spellings of an option's value.
printf '[P] wait:2\n' >"$scratch/cwd/k.txt"
check "a relative --keys-file is read where the launcher started" \
  launch --headless --keys-file k.txt --snapshot shot.png --record rec.gif
check "... and so in the --name=value spelling" \
  launch --headless --keys-file=k.txt --snapshot=shot2.png --record=rec2.gif
for f in shot.png shot2.png; do
  check "a relative $f is written where the launcher started" is_screen_png "$scratch/cwd/$f"
  check "... and not in ~/lifebench" test ! -e "$folder/$f"
done
for f in rec.gif rec2.gif; do
  check "a relative $f is recorded where the launcher started" test "$(head -c 6 "$scratch/cwd/$f")" = GIF89a
  check "... and not in ~/lifebench" test ! -e "$folder/$f"
done
rm "$scratch/cwd/"*

# A folder whose name ends in a newline: a pattern named relative to it is
# read there, not from the folder without the newline beside it.
nl=$scratch/nl$'\n'
mkdir "$nl" "$scratch/nl" "$scratch/shots"
printf '2 1\r\n**\r\n' >"$nl/p.lif"
printf '3 1\r\n***\r\n' >"$scratch/nl/p.lif"
(cd "$nl" && env HOME="$home" "$prefix/bin/lifebench-desktop" p.lif --headless --keys "$stamp" \
  --snapshot "$scratch/shots/relative.png")
launch "$nl/p.lif" --headless --keys "$stamp" --snapshot "$scratch/shots/named.png"
launch "$scratch/nl/p.lif" --headless --keys "$stamp" --snapshot "$scratch/shots/decoy.png"
check "a pattern named from a folder ending in a newline is read there" \
  test "$(compare -metric AE "$scratch/shots/relative.png" "$scratch/shots/named.png" null: 2>&1)" = 0
check "... not from the folder without the newline" \
  test "$(compare -metric AE "$scratch/shots/relative.png" "$scratch/shots/decoy.png" null: 2>&1)" != 0

# --help says what the launcher does, before the program's own usage.
help=$(launch --help)
check "--help tells where the launcher runs the program" grep -q '^lifebench-desktop runs lifebench in ~/lifebench' <<<"$help"
check "... and the program's usage follows" grep -qF "$("$prefix/bin/lifebench" --help | head -1)" <<<"$help"

# Part-made copies of the samples: one a start killed outright left behind
# is removed by the next start; a start interrupted by a signal while it
# copies removes its own. (A cp that waits first makes the copy slow.)
mkdir "$folder/.images.AbC123" && touch "$folder/.images.AbC123/glider"
launch --headless --keys '[P] wait:2'
check "a start removes the part-made copies left behind" test -z "$(find "$folder" -name '.images.*')"
check "... and leaves images/ alone" diff -r "$samples" "$folder/images"
mkdir "$scratch/slow"
printf '#!/bin/sh\nsleep 1\nexec /bin/cp "$@"\n' >"$scratch/slow/cp" && chmod +x "$scratch/slow/cp"
for sig in TERM INT HUP; do
  rm -rf "$folder/images"
  (cd "$scratch/cwd" && exec env HOME="$home" PATH="$scratch/slow:$PATH" "$prefix/bin/lifebench-desktop" \
    --headless --keys '[P] wait:2') &
  launcher=$!
  for _ in $(seq 100); do
    [ -z "$(find "$folder" -maxdepth 1 -name '.images.*')" ] || break
    sleep 0.02
  done
  kill -"$sig" "$launcher"
  set +e
  wait "$launcher" 2>/dev/null
  status=$?
  set -e
  check "SIG$sig while the samples are copied ends the start by the signal" test "$status" -eq $((128 + $(kill -l "$sig")))
  check "... and removes the part-made copy" test -z "$(find "$folder" -name '.images.*')"
  check "... and leaves no images/" test ! -e "$folder/images"
done

# Started through a link elsewhere, it still finds the program and samples.
mkdir "$scratch/links" "$scratch/home2"
ln -s "$prefix/bin/lifebench-desktop" "$scratch/links/lifebench-desktop"
(cd "$scratch/cwd" && HOME=$scratch/home2 "$scratch/links/lifebench-desktop" --headless --keys '[P] wait:2')
check "through a symbolic link the samples are found" diff -r "$samples" "$scratch/home2/lifebench/images"

# No folder can be made, or no HOME: a message and a failure, nothing touched.
home3=$scratch/home3
mkdir "$home3" && echo 'not a folder' >"$home3/lifebench"
set +e
out=$( (cd "$scratch/cwd" && HOME=$home3 "$prefix/bin/lifebench-desktop" --headless) 2>&1)
status=$?
out_nohome=$( (cd "$scratch/cwd" && env -u HOME "$prefix/bin/lifebench-desktop" --headless) 2>&1)
status_nohome=$?
set -e
check "a file named ~/lifebench stops the launcher" test "$status" -ne 0
check "... with a message" test -n "$out"
check "... and the file stays as it was" test "$(cat "$home3/lifebench")" = 'not a folder'
check "without HOME the launcher stops" test "$status_nohome" -ne 0
check "... saying so" grep -q HOME <<<"$out_nohome"
check "... and nothing is written where it was started" test -z "$(ls -A "$scratch/cwd")"

finish
