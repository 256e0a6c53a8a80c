# Shared by the packaging tests: sourced, never run. Each test makes its own
# scratch folder, removed when it ends.
set -euo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/lifebench-packaging.XXXXXX")
# Tests make read-only folders there: write access back first, or a non-root
# user could not remove them.
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT

failures=0
# check DESCRIPTION COMMAND...: runs the command and reports it when it fails.
check() {
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what" >&2
    failures=$((failures + 1))
  fi
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# install_into BUILD_DIR PREFIX: the build's install rules under PREFIX.
install_into() { cmake --install "$1" --prefix "$2" >/dev/null; }

# The picture a run wrote: a PNG of the whole 720 x 348 screen.
is_screen_png() { [ -f "$1" ] && [ "$(identify -format '%m %wx%h' "$1")" = "PNG 720x348" ]; }

# The files below a folder, one relative path a line, sorted.
tree_of() { (cd "$1" && find . -mindepth 1 \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort); }
