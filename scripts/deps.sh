#!/usr/bin/env bash
# Installs the Debian packages lifebench needs to build, run and test, when
# any is missing. Uses sudo when not root. Meant for Debian 12.
set -euo pipefail

packages=(
  g++ cmake make pkg-config gzip
  libpng-dev libsdl2-dev libgif-dev libvterm-dev zlib1g-dev console-setup-linux
  libgtest-dev libbenchmark-dev
  # The man page (help2man) and the Debian package: cpack's DEB generator
  # tells the programs by `file` and declares their libraries with
  # dpkg-shlibdeps (dpkg-dev).
  help2man dpkg-dev file
)
if [ "${1:-}" = "--test" ]; then
  # The window tests run the real window under a virtual X server (xclip
  # offering and reading its clipboard); the sanitized build, its fuzz
  # targets and the monkey test need clang with its sanitizer and libFuzzer
  # runtimes, and llvm-symbolizer (llvm-14: clang does not bring it) for the
  # runtimes to name the functions in a report and to match the leak
  # suppressions.
  packages+=(xvfb xdotool imagemagick xclip clang libclang-rt-14-dev llvm-14)
  # The packaging tests: the desktop entry and the MIME types (desktop-file-utils,
  # shared-mime-info, and xdg-mime asking gio), the man page, lintian on the
  # package, the package in a Debian chroot.
  packages+=(desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin man-db lintian debootstrap)
  # The pattern tests read Golly's pattern collection (its data files only).
  packages+=(golly)
  # The benchmarks' instruction counts (bench/step_instructions.sh) are
  # callgrind's.
  packages+=(valgrind)
fi

# The web build (scripts/web.sh): Debian's emscripten, the gzip inflater of
# node-pako, and npm for the GIF encoder unless a node installation brings
# its own.
if [ "${1:-}" = "--web" ] || [ "${1:-}" = "--test" ]; then
  packages+=(emscripten python3 node-pako)
  command -v npm >/dev/null || packages+=(npm)
fi
# The browser tests: Chromium driven over the DevTools protocol.
[ "${1:-}" = "--test" ] && packages+=(chromium python3-websocket)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# env carries the setting through sudo, so no package stops to ask questions.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
