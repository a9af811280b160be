#!/usr/bin/env bash
# build_deb.sh BUILD_DIR OUT_DIR
# Builds antropo_VERSION_ARCH.deb from a configured, built Linux tree with
# Debian's own dpkg-deb: the install rules staged under /usr, the binary
# stripped, and everything that could carry the builder's machine into the
# bytes pinned: modes (not the umask), owners (root), times (the source's,
# SOURCE_DATE_EPOCH), the order of the files (dpkg-deb sorts them) and the
# installed size (counted from the files, not from the file system's blocks).
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
epoch=${SOURCE_DATE_EPOCH:?set it to the time of the source, in seconds}
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

version=$(cat "$build/ui/qt/deb-version")
maintainer=$(cat "$build/ui/qt/deb-maintainer")
homepage=$(cache ANTROPO_PUBLISHER_URL)
arch=$(dpkg --print-architecture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/antropo

DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/bin/antropo"

# The libraries the binary links to, as Debian's packages name them.
mkdir -p "$work/src/debian"
printf 'Source: antropo\n\nPackage: antropo\nArchitecture: any\n' >"$work/src/debian/control"
shlibs=$(cd "$work/src" && dpkg-shlibdeps -O "$stage/usr/bin/antropo" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

# dpkg's own measure: a KiB for each directory, each file's size in whole KiB.
size=$(find "$stage" -mindepth 1 \( -type d -printf 'd\n' \) -o \( -type f -printf '%s\n' \) |
       awk '$1 == "d" { total += 1; next } { total += int(($1 + 1023) / 1024) } END { print total }')

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$stage/DEBIAN/md5sums"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: antropo
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $size
Depends: qt6-translations-l10n, $shlibs
Recommends: fonts-liberation, qt6-wayland
Section: education
Priority: optional
Homepage: $homepage
Description: reference values of children's physical development
 A school reference of the average weight and height of girls and boys aged
 2 to 7. Three linked columns show the age, the weight and the height: choosing
 a row in one column chooses it in the other two, and option buttons choose
 girls' or boys' values for each measure. All texts are in Bulgarian.
CONTROL
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
chmod 0755 "$stage/DEBIAN"
find "$stage" -exec touch -h -d "@$epoch" {} +

mkdir -p "$out"
deb=$out/antropo_${version}_${arch}.deb
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
