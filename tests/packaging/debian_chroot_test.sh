#!/usr/bin/env bash
# The package made from this build installs with apt-get in a fresh Debian 12
# chroot, and the installed program writes its picture there (see
# scripts/debian-install-test.sh). About 50 s with a near mirror the first
# time, about 12 s once the minimal system is kept; set LIFEBENCH_SKIP_CHROOT=1
# to leave it out. Exit 77 (skipped) where no chroot can be made.
#   debian_chroot_test.sh BUILD_DIR SOURCE_DIR
build=$1 source=$2
. "$(dirname "$0")/common.sh"

if [ -n "${LIFEBENCH_SKIP_CHROOT:-}" ]; then
  echo "SKIPPED: LIFEBENCH_SKIP_CHROOT is set, so the package is not installed in a Debian 12 chroot" >&2
  exit 77
fi
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
"$source/scripts/debian-install-test.sh" "$scratch/out"/lifebench_*.deb
