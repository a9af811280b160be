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

# shellcheck source=tests/qt/weston.sh
. "$(dirname "$0")/weston.sh"
make_work wayland
fail() { echo "FAIL: $*"; exit 1; }

keep_pictures() { mkdir -p wayland-failure && cp "$work"/*.png wayland-failure/; }

# The colours of a picture, most used first, as "R G B" lines.
colours() {
  convert "$1" -alpha off -depth 8 -format %c histogram:info:- | sort -rn |
    sed -n 's/^ *[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# WCAG 2 contrast ratio of two "R G B" colours, to one decimal.
contrast() {
  awk -v a="$1" -v b="$2" 'function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
    function lum(s, v) { split(s, v, " "); return 0.2126 * lin(v[1]) + 0.7152 * lin(v[2]) + 0.0722 * lin(v[3]) }
    BEGIN { x = lum(a); y = lum(b); if (x < y) { t = x; x = y; y = t }; printf "%.1f\n", (x + 0.05) / (y + 0.05) }'
}

start_weston "antropo-test-$$" --backend=headless-backend.so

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
placed=""
shot() {
  placed=$(toplevel) || return 1
  sleep 1
  screenshot "$work/screen.png"
}
wait_for 30 shot || fail "no toplevel of $app_id of at least ${CLIENT_WIDTH}x${CLIENT_HEIGHT} on the compositor's screen"
read -r x y width height <<<"$placed"
screen=$work/screen.png

# Weston draws no title bars, so the window draws its own: its surface is its
# client area and the title strip above it, nothing drawn around them.
if [ "$width" != "$CLIENT_WIDTH" ] || [ "$height" != $((CLIENT_HEIGHT + TITLE_STRIP_HEIGHT)) ]; then
  keep_pictures
  fail "the window's surface is ${width}x${height}, not ${CLIENT_WIDTH}x$((CLIENT_HEIGHT + TITLE_STRIP_HEIGHT)): a frame is drawn around it (pictures in $PWD/wayland-failure)"
fi
# The one size it asks for is that whole surface, which it owns.
sizes() { asked_size "$1" "$work/client.log"; }
whole="$CLIENT_WIDTH, $((CLIENT_HEIGHT + TITLE_STRIP_HEIGHT))"
if [ "$(sizes min)" != "$whole" ] || [ "$(sizes max)" != "$whole" ]; then
  fail "the window asks for sizes from ($(sizes min)) to ($(sizes max)), not its whole surface ($whole)"
fi
echo "ok: the window's surface is its client area and its title strip, the one size it asks for"
convert "$screen" -crop "${CLIENT_WIDTH}x${TITLE_STRIP_HEIGHT}+$x+$y" +repage "$work/strip.png"
convert "$screen" -crop "${CLIENT_WIDTH}x${CLIENT_HEIGHT}+$x+$((y + TITLE_STRIP_HEIGHT))" +repage "$work/wayland.png"

# On the strip, whatever is not its fill: the title's letters, and buttons,
# each a shape as tall as a button. There is one, close, at the right end.
fill=$(colours "$work/strip.png" | head -1)
shapes=$(convert "$work/strip.png" -alpha off \( +clone -fill "rgb(${fill// /,})" -colorize 100 \) \
  -compose difference -composite -colorspace gray -threshold 0 \
  -define connected-components:verbose=true -connected-components 8 null: |
  awk '$NF ~ /255|white/ { print $2 }')
tall=$((CLOSE_BUTTON_SIZE - 2))
buttons=$(awk -F'[x+]' -v tall="$tall" '$1 >= tall && $2 >= tall' <<<"$shapes")
close_at="${CLOSE_BUTTON_SIZE}x${CLOSE_BUTTON_SIZE}+$((CLIENT_WIDTH - CLOSE_BUTTON_MARGIN - CLOSE_BUTTON_SIZE))+$CLOSE_BUTTON_MARGIN"
if [ "$buttons" != "$close_at" ]; then
  keep_pictures
  fail "the title strip's buttons are at '${buttons//$'\n'/ }', not one close button at $close_at (pictures in $PWD/wayland-failure)"
fi
echo "ok: a title strip of ${TITLE_STRIP_HEIGHT} pixels above the client area, with one button, close, and none other"

# The title: letters left of the button, in a colour that reads at 4.5:1 on
# the fill.
title_width=$((CLIENT_WIDTH - CLOSE_BUTTON_SIZE - 3 * CLOSE_BUTTON_MARGIN))
convert "$work/strip.png" -crop "${title_width}x${TITLE_STRIP_HEIGHT}+0+0" +repage "$work/title.png"
ink=$(colours "$work/title.png" | grep -vx "$fill" | head -1)
letters=$(grep -c . <<<"$shapes")
if [ -z "$ink" ] || [ "$letters" -lt 20 ]; then keep_pictures; fail "the title strip shows no title"; fi
ratio=$(contrast "$fill" "$ink")
awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || { keep_pictures; fail "the title reads at $ratio:1 on its strip, under 4.5:1"; }
echo "ok: the title strip shows the title at $ratio:1"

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
  keep_pictures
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
# Weston takes no input from a test: the test program clicks its own close
# button, and reads the strip as a screen reader does.
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$look_test" titleStrip >"$work/strip.log" 2>&1 ||
  { cat "$work/strip.log"; fail "the title strip's close button or its accessible objects are wrong"; }
echo "ok: the title strip's one button is named '$CLOSE_NAME', and a click on it closes the last window"
echo "7 passed, 0 failed"
