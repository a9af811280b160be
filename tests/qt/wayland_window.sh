#!/usr/bin/env bash
# wayland_window.sh EXPECTED PROGRAM APP_ID LOOK_TEST
# The real program on a Wayland desktop: a private headless weston, the
# program on Qt's Wayland platform. Checks that it makes a toplevel whose
# app_id names its desktop file, and that its picture there is the one it
# shows on an X server, pixel for pixel, with the frame aside; then, with the
# window test program, that a maximise request leaves the window as it was.
# EXPECTED is the build's expected_values.sh.
set -euo pipefail
# shellcheck source=/dev/null
. "$1"
program=$2
app_id=$3
look_test=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/antropo-wayland.XXXXXX")
chmod 700 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

wait_for() {  # wait_for SECONDS COMMAND...
  local until=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.1
  done
}

# The client area on the compositor's screen: where the compositor put the
# toplevel with our app_id (its scene graph says), within it the frame Qt
# draws, equal borders left, right and below and the title bar above.
client_area() {  # client_area -> WxH+X+Y
  local place x y x2 y2 border top
  place=$(WAYLAND_DISPLAY="$socket" timeout 10 weston-debug scene-graph 2>/dev/null |
    grep -A1 "role xdg_toplevel.* of $app_id, " | sed -n 's/.*position: (\(-*[0-9]*\), \(-*[0-9]*\)) -> (\([0-9]*\), \([0-9]*\)).*/\1 \2 \3 \4/p' |
    head -1)
  read -r x y x2 y2 <<<"$place" || return 1
  border=$(((x2 - x - CLIENT_WIDTH) / 2)) top=$((y2 - y - CLIENT_HEIGHT - (x2 - x - CLIENT_WIDTH) / 2))
  [ "$border" -ge 0 ] && [ "$top" -ge "$border" ] || return 1
  echo "${CLIENT_WIDTH}x${CLIENT_HEIGHT}+$((x + border))+$((y + top))"
}

# Wayland: its own runtime folder, so no other compositor or client is seen.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="antropo-test-$$"
(cd "$work" && exec weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
  --socket="$socket" --idle-time=0 --debug --no-config >"$work/weston.log" 2>&1) &
pids+=($!)
wait_for 20 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$work/weston.log"; fail "weston did not start"; }

env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" \
  >/dev/null 2>"$work/client.log" &
pids+=($!)
wait_for 30 grep -q 'xdg_toplevel@[0-9]*\.set_app_id' "$work/client.log" ||
  { grep -i "fail\|error" "$work/client.log" | head; fail "no xdg toplevel was made"; }
said=$(grep -o 'xdg_toplevel@[0-9]*\.set_app_id("[^"]*")' "$work/client.log" | head -1 | sed 's/.*("\(.*\)")/\1/')
[ "$said" = "$app_id" ] || fail "app_id is '$said', not the desktop file's '$app_id'"
echo "ok: toplevel with app_id $said"
! grep -q "Loading shell integration failed" "$work/client.log" || fail "Qt could not load its shell integration"

# The compositor's own picture of the screen, once the window is placed and
# has drawn.
area=""
shot() {
  area=$(client_area) || return 1
  sleep 1
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && WAYLAND_DISPLAY="$socket" timeout 20 weston-screenshooter >/dev/null 2>&1)
}
wait_for 30 shot || fail "no toplevel of $app_id with a ${CLIENT_WIDTH}x${CLIENT_HEIGHT} client area on the compositor's screen"
convert "$work"/wayland-screenshot-*.png -crop "${area}" +repage "$work/wayland.png"

# The same program on an X server, for the picture to compare with.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  QT_QPA_PLATFORM=xcb "$1" & p=$!
  id=$(xdotool search --sync --onlyvisible --name "$3" | head -1)
  sleep 1
  import -window "$id" "$2"
  kill $p' _ "$program" "$work/x11.png" "$WINDOW_TITLE"

# The caret blinks in the one window that has the keyboard, so the text
# box's first column of text is left out of the comparison.
mask_caret() { convert "$1" -fill black -draw "rectangle $CARET_CELL" "$2"; }
mask_caret "$work/wayland.png" "$work/wayland-masked.png"
mask_caret "$work/x11.png" "$work/x11-masked.png"
differ=$(compare -metric AE "$work/wayland-masked.png" "$work/x11-masked.png" null: 2>&1 || true)
if [ "$differ" != "0" ]; then
  mkdir -p wayland-failure && cp "$work"/*.png wayland-failure/
  fail "$differ pixels differ from the X11 window (pictures in $PWD/wayland-failure)"
fi
echo "ok: the window on Wayland is pixel-identical to the X11 window"

# The window test's own window, alone on the compositor.
kill "${pids[1]}"; wait "${pids[1]}" 2>/dev/null || true
# Under the sanitizers, Qt's Wayland plugin leaves allocations behind at exit,
# some from the plugin itself once it is unloaded and its frames cannot be
# named; the same test program's own leaks are checked on its other platforms.
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$look_test" maximiseRequest >"$work/maximise.log" 2>&1 ||
  { cat "$work/maximise.log"; fail "a maximise request changed the window"; }
echo "ok: a maximise request leaves the window's size and place as they were"
echo "3 passed, 0 failed"
