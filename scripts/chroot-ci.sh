#!/usr/bin/env bash
# Runs the CI (.ci/run, the README's test command) on a fresh Debian 12
# machine: a minimal bookworm system made with debootstrap, the repository's
# committed HEAD cloned into it, and `CI=true bash .ci/run` run there as root
# with no standard input. Uncommitted changes are not part of the run.
#
#   scripts/chroot-ci.sh [DIR]
#
# DIR (absent or empty) receives the system and is kept afterwards; without
# it a temporary directory in /var/tmp is used and removed at the end.
# Needs root, debootstrap, git and Debian's mirror (DEBIAN_MIRROR, default
# http://deb.debian.org/debian). LIFEBENCH_FUZZ_SECONDS, LIFEBENCH_SKIP_CHROOT,
# http_proxy and https_proxy are passed on to the run when set, and the
# certificate authorities of /usr/local/share/ca-certificates are trusted
# in the system as on this machine.
# LIFEBENCH_CI_TIMEOUT (seconds, default 3600) bounds the run.
#
# Prints how long making the system and the run took. Whatever ends the
# script (the run's end, a failure, Ctrl-C), what is left running in the
# system is stopped and everything mounted in it is unmounted.
#
# Exit status: .ci/run's status (124 when it ran out of time); 1 when the
# system could not be made or the run not started.
set -euo pipefail

fail() { echo "chroot-ci: $*" >&2; exit 1; }
started=$SECONDS
elapsed() { local s=$(($2 - $1)); printf '%d min %02d s' $((s / 60)) $((s % 60)); }

[ $# -le 1 ] || fail "usage: scripts/chroot-ci.sh [DIR]"
[ "$(id -u)" -eq 0 ] || fail "debootstrap and chroot need root"
command -v debootstrap >/dev/null || fail "debootstrap is not installed (scripts/deps.sh --test installs it)"
command -v git >/dev/null || fail "git is not installed"
top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel) || fail "not in a git repository"
head=$(git -C "$top" rev-parse HEAD)
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ -z "$(git -C "$top" status --porcelain --untracked-files=no)" ] ||
  echo "chroot-ci: uncommitted changes in $top are not part of the run" >&2

keep=""
if [ $# -eq 1 ]; then
  mkdir -p "$1" || fail "cannot make $1"
  root=$(realpath "$1")
  [ -z "$(ls -A "$root")" ] || fail "$root is not empty"
  keep=1
else
  root=$(mktemp -d /var/tmp/lifebench-ci.XXXXXX)
fi
case $root in
  / | *[[:space:]]*) fail "unusable directory: '$root'" ;;
esac
chmod 755 "$root"  # the system's /: apt's own user must get through it
log=$(mktemp /var/tmp/lifebench-ci-log.XXXXXX)  # a step's output, shown when it fails

# mounts_below: the mount points inside the system, deepest first.
mounts_below() { awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/self/mounts | sort -r; }
# processes_inside: the processes whose root directory is the system.
processes_inside() {
  local p
  for p in /proc/[0-9]*; do
    case $(readlink "$p/root" 2>/dev/null) in "$root" | "$root"/*) echo "${p#/proc/}" ;; esac
  done
  return 0
}
cleanup() {
  local status=$? pids m tries
  trap - EXIT INT TERM HUP
  set +e
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    pids=$(processes_inside)
    [ -n "$pids" ] || break
    # shellcheck disable=SC2086  # one process id a word
    if [ "$tries" -le 5 ]; then kill -TERM $pids 2>/dev/null; else kill -KILL $pids 2>/dev/null; fi
    sleep 1
  done
  for m in $(mounts_below); do umount "$m" 2>/dev/null || umount -l "$m"; done
  if [ -n "$(mounts_below)" ]; then
    echo "chroot-ci: still mounted in $root, so it is kept:" >&2
    mounts_below >&2
  elif [ -z "$keep" ]; then
    rm -rf --one-file-system "$root"
  fi
  rm -f "$log"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

echo "Making a Debian 12 system in $root from $mirror ..."
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1 ||
  { tail -n 20 "$log" >&2; fail "debootstrap failed"; }
bootstrapped=$SECONDS
# debootstrap leaves the mirror in sources.list; the names are looked up as
# on this machine, and the certificate authorities this machine trusts
# locally (a network's own, for its HTTPS proxy, say) are trusted there too:
# ca-certificates, installed below, takes them into the system's list.
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
local_cas=(/usr/local/share/ca-certificates/*.crt)
if [ -e "${local_cas[0]}" ]; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -L "${local_cas[@]}" "$root/usr/local/share/ca-certificates/"
fi

echo "Cloning $head into /root/lifebench ..."
src=$root/root/lifebench
git clone -q --no-checkout "$top" "$src"
git -C "$src" fetch -q "$top" HEAD
git -C "$src" checkout -q --detach FETCH_HEAD
[ "$(git -C "$src" rev-parse HEAD)" = "$head" ] || fail "the clone is not at $head"

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount --bind /dev/shm "$root/dev/shm"

chroot_env=(env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
            LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive CI=true)
for v in LIFEBENCH_FUZZ_SECONDS LIFEBENCH_SKIP_CHROOT http_proxy https_proxy; do
  [ -z "${!v+set}" ] || chroot_env+=("$v=${!v}")
done
# Node (npm, for the web page's GIF encoder) keeps a list of its own: it is
# given the system's, which holds the local authorities copied in above.
[ -e "${local_cas[0]}" ] && chroot_env+=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)

# A person on a fresh machine has git (they cloned with it); the rest is
# left to the test command, which installs what it needs.
echo "Installing git ..."
"${chroot_env[@]}" chroot "$root" sh -c 'apt-get update -q && apt-get install -y -q --no-install-recommends git ca-certificates' \
  </dev/null >"$log" 2>&1 || { tail -n 20 "$log" >&2; fail "apt-get install git failed"; }

echo "Running CI=true bash .ci/run in the system ($(nproc) processors) ..."
ci_started=$SECONDS
# In the background, so a signal to this script is handled at once (timeout
# runs in a process group of its own, which the terminal's Ctrl-C misses).
timeout -k 30 "${LIFEBENCH_CI_TIMEOUT:-3600}" "${chroot_env[@]}" chroot "$root" \
  sh -c 'cd /root/lifebench && exec bash .ci/run' </dev/null &
status=0
wait $! || status=$?
finished=$SECONDS

verdict=PASSED
[ "$status" -eq 0 ] || verdict="FAILED (status $status)"
echo "chroot-ci: $verdict at $head"
echo "chroot-ci: debootstrap $(elapsed "$started" "$bootstrapped"), .ci/run $(elapsed "$ci_started" "$finished"), in all $(elapsed "$started" "$finished")"
exit "$status"
