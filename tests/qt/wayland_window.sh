#!/usr/bin/env bash
# wayland_window.sh PROGRAM APP_ID LOOK_TEST
# The real program on a Wayland desktop: a private headless weston, the
# program on Qt's Wayland platform. Checks that it makes a toplevel whose
# app_id names its desktop file, and that its picture there is the one it
# shows on an X server, pixel for pixel, with the frame aside; then, with the
# window test program, that a maximise request leaves the window as it was.
set -euo pipefail
program=$1
app_id=$2
look_test=$3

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

# The window's background fills its edges, so the bounding box of that
# colour in a screenshot is the client area.
client_area() {  # client_area SHOT -> WxH+X+Y
  convert "$1" -fill black +opaque "rgb(192,192,255)" -trim -format '%wx%h%X%Y' info:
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

# The compositor's own picture of the screen, once the window has drawn.
shot() {
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && WAYLAND_DISPLAY="$socket" timeout 20 weston-screenshooter >/dev/null 2>&1) || return 1
  [ "$(client_area "$work"/wayland-screenshot-*.png)" != "" ] && \
    [ "$(client_area "$work"/wayland-screenshot-*.png | cut -d+ -f1)" = "461x352" ]
}
wait_for 30 shot || fail "no 461x352 window in the compositor's screenshot"
area=$(client_area "$work"/wayland-screenshot-*.png)
convert "$work"/wayland-screenshot-*.png -crop "${area}" +repage "$work/wayland.png"

# The same program on an X server, for the picture to compare with.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  QT_QPA_PLATFORM=xcb "$1" & p=$!
  id=$(xdotool search --sync --name "Физкултура" | head -1)
  sleep 1
  import -window "$id" "$2"
  kill $p' _ "$program" "$work/x11.png"

# The caret blinks in the one window that has the keyboard, so the text
# box's first column of text is left out of the comparison.
mask_caret() { convert "$1" -fill black -draw "rectangle 9,209 12,228" "$2"; }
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
