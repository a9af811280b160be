#!/usr/bin/env bash
# rebuild_from_dsc.sh DIST
# The released source package rebuilt as a Debian packager rebuilds it:
# dpkg-source -x on the released .dsc, somewhere else, then dpkg-buildpackage
# -us -uc in the builder's own locale and time zone, with nothing from the
# release's environment. The .deb it gives must be the released .deb, byte
# for byte, and the source package it makes again the released one.
set -euo pipefail
dist=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dsc=$(ls "$dist"/*.dsc)
debs=("$dist"/*.deb)
[ ${#debs[@]} = 1 ] || { echo "rebuild: not one .deb in $dist"; exit 1; }

mkdir -p "$work/home" "$work/elsewhere"
# No SOURCE_DATE_EPOCH, no options: dpkg-buildpackage takes the time from the changelog.
builder=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$work/home" LANG=bg_BG.UTF-8 TZ=Asia/Tokyo)
(cd "$work/elsewhere" && "${builder[@]}" dpkg-source -x "$dsc" >"$work/extract.log" 2>&1) ||
  { cat "$work/extract.log"; exit 1; }
(cd "$work"/elsewhere/*/ && "${builder[@]}" dpkg-buildpackage -us -uc >"$work/build.log" 2>&1) ||
  { tail -40 "$work/build.log"; exit 1; }

failed=0
for f in "${debs[0]}" "$dist"/*.tar.xz; do
  name=$(basename "$f")
  if cmp -s "$f" "$work/elsewhere/$name"; then
    echo "rebuild: $name is the released one"
  else
    echo "FAIL: $name rebuilt from $(basename "$dsc") differs from the released one"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "rebuild: the .dsc rebuilds the release"
[ "$failed" = 0 ]
