#!/usr/bin/env bash
# lintian finds nothing in the Debian package: no error, no warning, not
# even a pedantic hint; the copyright file and the changelog are there, the
# changelog's newest entry is this version's, and the one maintainer setting
# gives the Maintainer field, the changelog's sign-off and the copyright's
# contact alike.
#   lintian_test.sh BUILD_DIR
build=$1
. "$(dirname "$0")/common.sh"

command -v lintian >/dev/null || { echo "SKIP: lintian is not installed"; exit 77; }

version=$("$build/lifebench" --version | awk '{ print $2 }')
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(ls "$scratch"/out/lifebench_*.deb)

# lintian warns, on standard error, when run by root; its findings are on
# standard output.
set +e
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" >"$scratch/lintian.txt" 2>"$scratch/lintian.err"
status=$?
set -e
check "lintian passes the package" test "$status" -eq 0
check "... and finds nothing to say (an override, a hint)" test ! -s "$scratch/lintian.txt"
sed 's/^/  lintian: /' "$scratch/lintian.txt" >&2

dpkg-deb -x "$deb" "$scratch/root"
doc=$scratch/root/usr/share/doc/lifebench
check "the package has its copyright file" test -f "$doc/copyright"
check "... in Debian's machine-readable form" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
check "the package has its changelog, gzip'd" gzip -t "$doc/changelog.gz"
changelog=$(gzip -dc "$doc/changelog.gz")
check "the changelog's newest entry is for version $version" \
  test "$(sed -n '1s/^lifebench (\([^)]*\)).*/\1/p' <<<"$changelog")" = "$version"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
check "the Maintainer field is a name and an address" grep -qE '^[^<]+ <[^@ ]+@[^> ]+\.[a-z]+>$' <<<"$maintainer"
check "the changelog is signed by the Maintainer" \
  test "$(sed -n 's/^ -- \(.*>\)  .*/\1/p' <<<"$changelog" | sed -n 1p)" = "$maintainer"
check "the copyright file's contact is the Maintainer" \
  test "$(sed -n 's/^Upstream-Contact: //p' "$doc/copyright")" = "$maintainer"

finish
