#!/usr/bin/env bash
# The installed MIME types: share/mime/packages/lifebench.xml builds into a
# database with update-mime-database, beside freedesktop's own types, and
# there xdg-mime tells a Life pattern (.rle, .cells, .rle.gz) by its type,
# while a Utah RLE image (image/rle, also *.rle) stays an image; the desktop
# entry names every type the file defines, and with the entry installed the
# desktop opens those types with it.
#   mime_test.sh BUILD_DIR SOURCE_DIR
build=$1 source=$2
. "$(dirname "$0")/common.sh"

for tool in update-mime-database update-desktop-database xdg-mime gio; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

prefix=$scratch/prefix
install_into "$build" "$prefix"
xml=$prefix/share/mime/packages/lifebench.xml
entry=$prefix/share/applications/lifebench.desktop
check "the install gives share/mime/packages/lifebench.xml" test -f "$xml"
[ -f "$xml" ] || finish

# A database as a system with shared-mime-info and lifebench installed has
# it, in a folder of the test's own; xdg-mime asks gio, as on GNOME.
data=$scratch/data
mkdir -p "$data/mime/packages" "$data/applications" "$scratch/home"
cp "$xml" "$data/mime/packages/"
[ -f /usr/share/mime/packages/freedesktop.org.xml ] && cp /usr/share/mime/packages/freedesktop.org.xml "$data/mime/packages/"
export XDG_DATA_DIRS=$data XDG_DATA_HOME=$scratch/home/.local/share XDG_CONFIG_HOME=$scratch/home/.config
export XDG_CURRENT_DESKTOP=GNOME HOME=$scratch/home
check "update-mime-database takes the file" update-mime-database "$data/mime"
check "... and builds a cache" test -s "$data/mime/mime.cache"

files=$scratch/files
mkdir -p "$files"
cp "$source/images/gosper.rle" "$files/gosper.rle"
cp "$source/images/gosper.cells" "$files/gosper.cells"
gzip -9nc "$source/images/gosper.rle" >"$files/gosper.rle.gz"
printf '#C comment first\nx = 1, y = 1\no!\n' >"$files/commented.rle"
printf 'bo$2bo$3o!\n' >"$files/headerless.rle"
printf '\x52\xcc\x00\x00\x00\x00\x10\x00\x10\x00\x01\x01\x08\x00' >"$files/utah.rle"
filetype() { xdg-mime query filetype "$files/$1" 2>/dev/null; }
check "gosper.rle is text/x-life-rle" test "$(filetype gosper.rle)" = text/x-life-rle
check "an RLE file that begins with a comment too" test "$(filetype commented.rle)" = text/x-life-rle
check "an RLE text without a header too" test "$(filetype headerless.rle)" = text/x-life-rle
check "gosper.cells is text/x-life-cells" test "$(filetype gosper.cells)" = text/x-life-cells
check "gosper.rle.gz is application/x-life-rle-compressed" \
  test "$(filetype gosper.rle.gz)" = application/x-life-rle-compressed
if grep -q 'type="image/rle"' "$data/mime/packages/freedesktop.org.xml" 2>/dev/null; then
  check "a Utah RLE image stays image/rle" test "$(filetype utah.rle)" = image/rle
fi

# The desktop entry names exactly the types the file defines, and the
# desktop then opens each of them with it.
defined=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$xml" | LC_ALL=C sort)
named=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' '\n' | sed '/^$/d' | LC_ALL=C sort)
check "the desktop entry's MimeType= names the types of the MIME file" test "$named" = "$defined"
cp "$entry" "$data/applications/"
check "update-desktop-database takes the entry" update-desktop-database "$data/applications"
for type in $defined; do
  check "$type opens with lifebench.desktop" test "$(xdg-mime query default "$type" 2>/dev/null)" = lifebench.desktop
done

finish
