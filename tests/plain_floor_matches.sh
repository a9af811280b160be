#!/usr/bin/env bash
# plain_floor_matches.sh EXPECTED qt PROGRAM PLAIN
# plain_floor_matches.sh EXPECTED wine PREFIX PROGRAM.exe PLAIN.exe   (WINEARCH=win64: 64-bit Wine)
# The benchmark's plain window must be the program's window in every pixel,
# or the floor it gives measures something else. Both are started on a
# private X server (Wine's in its test prefix), found by their title, and
# their client areas compared; the text box's first character cell, where
# the caret blinks, is left out. EXPECTED is the build's expected_values.sh.
set -euo pipefail
expected=$1 mode=$2
shift 2
if [ "${ANTROPO_INSIDE_XVFB:-}" != 1 ]; then
  export ANTROPO_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$expected" "$mode" "$@"
fi
# shellcheck source=/dev/null
. "$expected"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$mode" = wine ]; then
  export WINEPREFIX="$1" WINEARCH="${WINEARCH:-win32}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export HOME="$WINEPREFIX-home"
  wine=wine
  if [ "$WINEARCH" = win64 ]; then wine=/usr/lib/wine/wine64; export WINELOADER=$wine; fi
  shift
fi

# The client area within the window found by its title: all of it for Qt's
# window, which no window manager frames here; Wine, with no window manager,
# draws the frame itself: equal borders left, right and below, the caption above.
client_area() {  # client_area WINDOW_ID -> WxH+X+Y
  local geometry width height border
  geometry=$(xwininfo -id "$1") || return 1
  width=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
  height=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
  border=$(((width - CLIENT_WIDTH) / 2))
  [ "$border" -ge 0 ] && [ $((height - CLIENT_HEIGHT - border)) -ge "$border" ] || return 1
  echo "${CLIENT_WIDTH}x${CLIENT_HEIGHT}+${border}+$((height - CLIENT_HEIGHT - border))"
}

shot() {  # shot PROGRAM NAME: the client area of the window with the program's title
  if [ "$mode" = wine ]; then "$wine" "$1" & else QT_QPA_PLATFORM=xcb "$1" & fi
  local pid=$! id="" area=""
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$WINDOW_TITLE" 2>/dev/null | head -1) || true
    [ -n "$id" ] && area=$(client_area "$id") && break
    sleep 0.1
  done
  if [ -n "$area" ]; then
    sleep 1.5  # every control drawn
    import -window "$id" "$work/window.png"
    convert "$work/window.png" -crop "$area" +repage -fill black -draw "rectangle $CARET_CELL" "$work/$2.png"
  fi
  if [ "$mode" = wine ]; then wineserver -k 2>/dev/null || true; else kill "$pid"; fi
  wait "$pid" 2>/dev/null || true
  [ -n "$area" ] || { echo "FAIL: no window titled '$WINDOW_TITLE' with a ${CLIENT_WIDTH}x${CLIENT_HEIGHT} client area from $1"; exit 1; }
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
