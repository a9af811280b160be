#!/usr/bin/env bash
# plain_floor_matches.sh qt PROGRAM PLAIN
# plain_floor_matches.sh wine PREFIX PROGRAM.exe PLAIN.exe   (WINEARCH=win64: 64-bit Wine)
# The benchmark's plain window must be the program's window in every pixel,
# or the floor it gives measures something else. Both are started on a
# private X server (Wine's in its test prefix) and their client areas
# compared; the text box's first character cell, where the caret blinks, is
# left out.
set -euo pipefail
mode=$1
shift
if [ "${ANTROPO_INSIDE_XVFB:-}" != 1 ]; then
  export ANTROPO_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$mode" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$mode" = wine ]; then
  export WINEPREFIX="$1" WINEARCH="${WINEARCH:-win32}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export HOME="$WINEPREFIX-home"
  wine=wine
  if [ "$WINEARCH" = win64 ]; then wine=/usr/lib/wine/wine64; export WINELOADER=$wine; fi
  shift
fi

shot() {  # shot PROGRAM NAME: the client area, found by the window's colour at its edges
  if [ "$mode" = wine ]; then "$wine" "$1" & else QT_QPA_PLATFORM=xcb "$1" & fi
  local pid=$! area=""
  for _ in $(seq 150); do
    import -window root "$work/screen.png" 2>/dev/null || true
    area=$(convert "$work/screen.png" -fill black +opaque "rgb(192,192,255)" -trim -format '%wx%h%X%Y' info: 2>/dev/null || true)
    [ "${area%%+*}" = "461x352" ] && break
    sleep 0.1
  done
  sleep 1.5  # every control drawn
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$area" +repage -fill black -draw "rectangle 8,208 24,234" "$work/$2.png"
  if [ "$mode" = wine ]; then wineserver -k 2>/dev/null || true; else kill "$pid"; fi
  wait "$pid" 2>/dev/null || true
  [ "${area%%+*}" = "461x352" ] || { echo "FAIL: no 461x352 window from $1"; exit 1; }
}
shot "$1" program
shot "$2" plain
differ=$(compare -metric AE "$work/program.png" "$work/plain.png" null: 2>&1 || true)
if [ "$differ" != 0 ]; then
  mkdir -p plain-floor-failure && cp "$work"/program.png "$work"/plain.png plain-floor-failure/
  echo "FAIL: $differ pixels differ (pictures in $PWD/plain-floor-failure)"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "the plain window is the program's, pixel for pixel"
echo "1 passed, 0 failed"
