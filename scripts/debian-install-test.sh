#!/usr/bin/env bash
# Installs the lifebench Debian package with apt-get in a fresh Debian 12
# (bookworm) chroot made with debootstrap, then starts the installed program
# headless there and checks the picture it writes, and starts the desktop
# launcher and checks the folder it makes. Takes a few minutes: it downloads
# a minimal Debian system and the program's dependencies from the mirror.
#
#   scripts/debian-install-test.sh [PACKAGE.deb]
#
# Without an argument the package is built first (scripts/package.sh). Needs root,
# debootstrap and the mirror (DEBIAN_MIRROR, default http://deb.debian.org/debian).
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
cleanup() {
  for m in "$root/proc" "$root/dev/pts"; do mountpoint -q "$m" 2>/dev/null && umount "$m"; done
  rm -rf --one-file-system "$root" "$log"
}
trap cleanup EXIT

echo "Making a Debian 12 chroot in $root from $mirror ..."
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1 ||
  { tail -n 5 "$log" >&2; skip "debootstrap failed"; }
mount -t proc proc "$root/proc" || skip "cannot mount /proc in the chroot"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
              DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"; }

cp "$deb" "$root/tmp/"
name=$(basename "$deb")
echo "Installing $name with apt-get ..."
in_root apt-get update -q >"$log" 2>&1 || { tail -n 5 "$log" >&2; skip "apt-get update in the chroot failed"; }
# Downloading first tells a mirror out of reach (no chroot to be had) from a
# package that does not install.
in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends --download-only ./$name" >"$log" 2>&1 ||
  { tail -n 5 "$log" >&2; skip "the dependencies could not be downloaded"; }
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

# The desktop launcher makes ~/lifebench with the samples and runs there.
mkdir -p "$root/tmp/user"
in_root sh -c "cd / && HOME=/tmp/user lifebench-desktop --headless --snapshot start.png --keys '[P] wait:2'" ||
  fail "lifebench-desktop did not end with status 0"
is_screen_png "$root/tmp/user/lifebench/start.png" || fail "lifebench-desktop did not run the program in ~/lifebench"
diff -r "$root/usr/share/lifebench/images" "$root/tmp/user/lifebench/images" >/dev/null ||
  fail "~/lifebench/images is not a copy of the installed samples"

echo "PASSED: $name installs with apt-get in a fresh Debian 12 chroot; the installed program wrote its picture"
