#!/usr/bin/env bash
# Installs the lifebench Debian package with apt-get in a fresh Debian 12
# (bookworm) chroot, then starts the installed program headless there and
# checks the picture it writes, and starts the desktop launcher and checks the
# folder it makes.
#
#   scripts/debian-install-test.sh [PACKAGE.deb]
#
# Without an argument the package is built first (scripts/package.sh). Needs
# root, debootstrap and the mirror (DEBIAN_MIRROR, default
# http://deb.debian.org/debian).
#
# The minimal Debian system comes from debootstrap (about 40 s and 90 MB from
# the mirror) the first time; it is kept, untouched, in
# LIFEBENCH_CHROOT_CACHE (default /var/cache/lifebench-test; empty for no
# cache) for a week, and each run works in a fresh copy of it (a few seconds).
# apt-get always fetches the package lists and the program's dependencies
# from the mirror. The steps that need the mirror get 6 minutes together, so
# a mirror that does not answer, or answers too slowly, makes the test skip
# instead of hanging.
#
# Exit status: 0 passed, 1 failed, 77 when no chroot can be made here.
set -euo pipefail
cd "$(dirname "$0")/.."

skip() { echo "SKIPPED: $*: no Debian 12 chroot can be made here, so the package was not installed" >&2; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "debootstrap and chroot need root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/deps.sh --test installs it)"
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ $# -ge 1 ]; then
  deb=$(readlink -f "$1")
else
  deb=$(scripts/package.sh)
fi
[ -f "$deb" ] || fail "no package at $deb"

root=$(mktemp -d /var/tmp/lifebench-chroot.XXXXXX)
chmod 755 "$root"  # the chroot's /: apt's own user must get through it
log=$root.log
cache=${LIFEBENCH_CHROOT_CACHE-/var/cache/lifebench-test}
base=${cache:+$cache/bookworm-minbase}
new_base=""
cleanup() {
  for m in "$root/proc" "$root/dev/pts"; do mountpoint -q "$m" 2>/dev/null && umount "$m"; done
  rm -rf --one-file-system "$root" "$log"
  [ -z "$new_base" ] || rm -rf --one-file-system "$new_base"
}
trap cleanup EXIT

# A mirror out of reach is found out in seconds, not after wget's retries.
wget -q -T 15 -t 1 -O /dev/null "$mirror/dists/bookworm/Release" ||
  skip "the Debian mirror $mirror does not answer (set DEBIAN_MIRROR to use another)"

# from_mirror WHAT COMMAND...: runs a step that needs the mirror within what
# is left of the 6 minutes, its output in the log; skips when it fails.
budget=$((SECONDS + 360))
from_mirror() {
  local what=$1 status=0
  shift
  [ $((budget - SECONDS)) -gt 0 ] || skip "$what: the mirror took more than 6 minutes"
  timeout $((budget - SECONDS)) "$@" >"$log" 2>&1 || status=$?
  [ "$status" -ne 124 ] || skip "$what: the mirror took more than 6 minutes"
  [ "$status" -eq 0 ] || { tail -n 5 "$log" >&2; skip "$what failed"; }
}
bootstrap() { from_mirror debootstrap debootstrap --variant=minbase bookworm "$1" "$mirror"; }

if [ -n "$base" ] && [ -n "$(find "$base/.complete" -mtime -7 2>/dev/null)" ]; then
  echo "Copying the Debian 12 system kept in $base ..."
  cp -a "$base/." "$root/" || fail "cannot copy $base into $root"
elif [ -n "$base" ] && mkdir -p "$cache" 2>/dev/null; then
  echo "Making a Debian 12 system in $base from $mirror ..."
  new_base=$(mktemp -d "$base.new.XXXXXX")
  chmod 755 "$new_base"
  bootstrap "$new_base"
  touch "$new_base/.complete"
  # Put in place only once complete; a stale one goes first.
  rm -rf --one-file-system "$base"
  mv -T "$new_base" "$base" && new_base=""
  cp -a "$base/." "$root/" || fail "cannot copy $base into $root"
else
  echo "Making a Debian 12 chroot in $root from $mirror ..."
  bootstrap "$root"
fi
rm -f "$root/.complete"
mount -t proc proc "$root/proc" || skip "cannot mount /proc in the chroot"

chroot_env=(chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
            DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8)
in_root() { "${chroot_env[@]}" "$@"; }

cp "$deb" "$root/tmp/"
name=$(basename "$deb")
echo "Installing $name with apt-get ..."
from_mirror "apt-get update in the chroot" "${chroot_env[@]}" apt-get update -q
# Downloading first tells a mirror out of reach (no chroot to be had) from a
# package that does not install.
from_mirror "downloading the dependencies" "${chroot_env[@]}" \
  sh -c "cd /tmp && apt-get install -y -q --no-install-recommends --download-only ./$name"
in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$name" >"$log" 2>&1 ||
  { tail -n 20 "$log" >&2; fail "apt-get install ./$name failed"; }
grep '^Setting up ' "$log" | sed 's/^/  /'
in_root dpkg -s lifebench | grep -q '^Status: install ok installed' || fail "dpkg does not list lifebench as installed"

# The world seeded from a fixed clock, paused; the picture must be the
# screen's size, 720 x 348, as a PNG.
keys='[P] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ARROW-RIGHT] [ENTER] wait:5'
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
is_screen_png() {
  [ -f "$1" ] && [ "$(od -An -tx1 -N8 "$1" | tr -d ' ')" = 89504e470d0a1a0a ] && [ "$(png_size "$1")" = 720x348 ]
}

mkdir -p "$root/tmp/run"
in_root sh -c "cd /tmp/run && lifebench --headless --clock 1000 --snapshot seeded.png --keys '$keys'" ||
  fail "the installed lifebench did not end with status 0"
is_screen_png "$root/tmp/run/seeded.png" || fail "the installed lifebench wrote no 720 x 348 PNG"

# The desktop launcher makes ~/lifebench with the samples and runs there
# (where a key script's snap: picture is written).
mkdir -p "$root/tmp/user"
in_root sh -c "cd / && HOME=/tmp/user lifebench-desktop --headless --keys '[P] wait:2 snap:start.png'" ||
  fail "lifebench-desktop did not end with status 0"
is_screen_png "$root/tmp/user/lifebench/start.png" || fail "lifebench-desktop did not run the program in ~/lifebench"
diff -r "$root/usr/share/lifebench/images" "$root/tmp/user/lifebench/images" >/dev/null ||
  fail "~/lifebench/images is not a copy of the installed samples"

echo "PASSED: $name installs with apt-get in a fresh Debian 12 chroot; the installed program wrote its picture"
