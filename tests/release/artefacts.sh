#!/usr/bin/env bash
# artefacts.sh TREE
# What a release built in TREE (scripts/release, from a fresh configure)
# holds, read with the tools administrators and packagers use: SHA256SUMS
# covers every file of dist/ and verifies; the Windows program carries no
# symbols or debug sections; every artefact says the version written in
# CMakeLists.txt; and the desktop texts are the Bulgarian ones.
set -euo pipefail
tree=$1
dist=$tree/dist
passed=0 failed=0
check() {  # check WHAT COMMAND...
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
has() { grep -qF -- "$2" <<<"$1"; }

# The version as users read it: the first two parts of the project's version, the second as two digits.
version=$(sed -n 's/^project(antropo VERSION \([0-9]*\)\.\([0-9]*\)\..*/\1 \2/p' "$tree/CMakeLists.txt" |
          awk '{ printf "%d.%02d", $1, $2 }')
check "the project's version is read from CMakeLists.txt ($version)" test -n "$version"
echo "version: $version"

listed=$(cd "$dist" && awk '{ print $2 }' SHA256SUMS | sort)
present=$(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | sort)
check "SHA256SUMS names every file in dist/ (lists: $(echo $listed); there: $(echo $present))" \
  test "$listed" = "$present"
check "SHA256SUMS verifies" bash -c "cd '$dist' && sha256sum --quiet -c SHA256SUMS"
check "the page and its offline app files in dist/" bash -c "cd '$dist' && test -s antropo-$version.html && test -s antropo.webmanifest && test -s antropo-sw.js"

exe=$tree/build/release-win32/bin/antropo.exe
sections=$(i686-w64-mingw32-objdump -h "$exe")
symbols=$(i686-w64-mingw32-objdump -t "$exe")
check "the exe has no debug sections" bash -c "! grep -q '\.debug' <<<'$sections'"
check "the exe has no symbol table" has "$symbols" "no symbols"

exif=$(exiftool -s -FileVersion -ProductVersion -FileVersionNumber "$exe")
check "the exe's FileVersion is $version" has "$exif" "FileVersion                     : $version"
check "the exe's ProductVersion is $version" has "$exif" "ProductVersion                  : $version"

msi=$dist/antropo-$version.msi
check "the MSI is named for $version" test -f "$msi"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
msiinfo export "$msi" Property >"$work/property.idt" 2>/dev/null || true
check "the MSI's ProductVersion is $version" grep -q "^ProductVersion	$version" "$work/property.idt"

deb=$dist/antropo_${version}_amd64.deb
check "the .deb's version is $version" test "$(dpkg-deb -f "$deb" Version)" = "$version"
for f in "antropo_$version.dsc" "antropo_$version.tar.xz" "antropo_${version}_amd64.buildinfo" \
         "antropo_${version}_amd64.changes"; do
  check "the source package's $f beside the .deb" test -f "$dist/$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
check "the .deb needs Qt 6 Widgets ($depends)" has "$depends" "libqt6widgets6"
check "the .deb needs the fonts the layout is measured in" has "$depends" "fonts-liberation | fonts-liberation2"
check "the .deb needs Qt's Bulgarian texts" has "$depends" "qt6-translations-l10n"
check "the .deb recommends Qt on Wayland" test "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland"
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/antropo applications/org.example.antropo.desktop metainfo/org.example.antropo.metainfo.xml \
            doc/antropo/copyright doc/antropo/changelog.gz man/man1/antropo.1.gz \
            hicolor/32x32/apps/org.example.antropo.png hicolor/scalable/apps/org.example.antropo.svg; do
  check "the .deb holds $path" has "$contents" "$path"
done
bad_modes=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/ || $2 != "root/root"')
check "the .deb's files are root's, 0755 or 0644 ($bad_modes)" test -z "$bad_modes"
# What a packager's own tool says of the source and the binary package: nothing, even pedantic.
said=$(lintian --pedantic --tag-display-limit 0 "$dist/antropo_${version}_amd64.changes" 2>&1 |
       grep -v "running with root privileges" || true)
check "lintian --pedantic on the source and the .deb: ${said:-silent}" test -z "$said"
dpkg-deb -x "$deb" "$work/deb"
changelog=$(zcat "$work/deb/usr/share/doc/antropo/changelog.gz")
check "the Debian changelog is the release list's" has "$changelog" "antropo ($version) stable; urgency=medium"
metainfo=$(cat "$work"/deb/usr/share/metainfo/*.metainfo.xml)
desktop=$(cat "$work"/deb/usr/share/applications/*.desktop)
check "the AppStream release is $version" has "$metainfo" "<release version=\"$version\""
check "the AppStream name in Bulgarian" has "$metainfo" '<name xml:lang="bg">Антропологични данни</name>'
check "the AppStream summary in Bulgarian" has "$metainfo" \
  '<summary xml:lang="bg">Среден ръст и тегло на деца от 2 до 7 години</summary>'
check "the menu name in Bulgarian" has "$desktop" "Name[bg]=Антропологични данни"
check "the menu's generic name in Bulgarian" has "$desktop" "GenericName[bg]=Физическо развитие"
check "the menu comment in Bulgarian" has "$desktop" "Comment[bg]=Среден ръст и тегло на момичета и момчета от 2 до 7 години"

zip=$dist/antropo-$version-portable.zip
check "the ZIP is named for $version" test -f "$zip"
readme=$(unzip -p "$zip" README.txt 2>/dev/null | iconv -f UTF-8 -t UTF-8 2>/dev/null || true)
check "the ZIP's README.txt says $version" has "$readme" "Антропологични данни $version"
check "the ZIP's README.txt lists the releases" has "$readme" "$version ("

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
