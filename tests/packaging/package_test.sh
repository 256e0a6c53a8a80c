#!/usr/bin/env bash
# `cpack -G DEB` makes lifebench_VERSION_ARCH.deb holding the installed tree
# under /usr, owned by root, with a stripped program, and declaring every
# package that owns a shared library the program links.
#   package_test.sh BUILD_DIR SOURCE_DIR
build=$1 source=$2
. "$(dirname "$0")/common.sh"

version=$("$build/lifebench" --version | awk '{ print $2 }')
arch=$(dpkg --print-architecture)
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$scratch/out/lifebench_${version}_${arch}.deb
check "the package is named lifebench_${version}_${arch}.deb" test -f "$deb"
[ -f "$deb" ] || finish

# Contents: the same tree as `cmake --install --prefix /usr`.
install_into "$build" "$scratch/usr"
tree_of "$scratch/usr" | sed 's|^|./usr/|' >"$scratch/expected"
dpkg-deb -c "$deb" >"$scratch/listing"
awk '$1 !~ /^d/ { print $6 }' "$scratch/listing" | LC_ALL=C sort >"$scratch/contents"
check "the package holds what the install rules install, under /usr" diff -u "$scratch/expected" "$scratch/contents"
check "the package has the samples folder, even while it is empty" \
  grep -q '^d.* \./usr/share/lifebench/images/$' "$scratch/listing"
check "every entry is owned by root" test -z "$(awk '$2 != "root/root"' "$scratch/listing")"
check "the programs are executable by all" \
  test "$(awk '$1 !~ /^d/ && $6 ~ /^\.\/usr\/bin\// { print $1 }' "$scratch/listing" | sort -u)" = -rwxr-xr-x
check "the launcher's man page is a link to the program's" \
  grep -q '^l.* \./usr/share/man/man1/lifebench-desktop\.1\.gz -> lifebench\.1\.gz$' "$scratch/listing"

dpkg-deb -x "$deb" "$scratch/root"
check "the packaged program is stripped" sh -c "! readelf -S '$scratch/root/usr/bin/lifebench' | grep -q '\.debug_info'"
check "the packaged program runs" test "$("$scratch/root/usr/bin/lifebench" --version)" = "lifebench $version"
if [ -d "$source/images" ]; then
  check "the samples are packaged as they stand in the repository" diff -r "$source/images" "$scratch/root/usr/share/lifebench/images"
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is lifebench" test "$(field Package)" = lifebench
check "Version is the program's" test "$(field Version)" = "$version"
check "Architecture is the build's" test "$(field Architecture)" = "$arch"
check "Section is science (games is for programs in /usr/games)" test "$(field Section)" = science
check "there is a Maintainer" test -n "$(field Maintainer)"
check "the description has its summary line" \
  test "$(field Description | sed -n 1p)" = "keyboard-driven workbench for Conway's Game of Life"

# Depends: each package that owns a library the program needs, SDL2 and
# libpng among them, found here from the program itself.
depends=$(field Depends)
depends_on() { grep -qx "$1" <<<"$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ :(].*//')"; }
for pkg in libsdl2-2.0-0 libpng16-16 libstdc++6 libc6; do
  check "Depends names $pkg" depends_on "$pkg"
done
for soname in $(readelf -d "$build/lifebench" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  lib=$(ldconfig -p | awk -v so="$soname" '$1 == so && !found { print $NF; found = 1 }')
  # dpkg knows a library by the path its package gives, before or after links.
  owner=$({ dpkg -S "$lib" || dpkg -S "$(readlink -f "$lib")"; } 2>/dev/null | sed -n '1s/:.*//p')
  check "Depends names $owner, which gives $soname" depends_on "$owner"
done
check "each dependency carries a least version" \
  test -z "$(tr ',' '\n' <<<"$depends" | grep -v '(>= ')"

finish
