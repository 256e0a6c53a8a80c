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

# First start.
launch --headless --snapshot first.png --keys '[P] wait:2'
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
touch "$scratch/cwd/shot.png"
launch --headless --snapshot shot.png --keys '[P] wait:2'
check "an option's value that names a file here is passed as it is" test -s "$folder/shot.png"
check "... and the file here is left alone" test ! -s "$scratch/cwd/shot.png"
rm "$scratch/cwd/shot.png"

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
