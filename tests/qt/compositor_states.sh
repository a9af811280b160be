#!/usr/bin/env bash
# compositor_states.sh EXPECTED PROGRAM APP_ID
# The real program given another size and state by a real compositor, as
# its users meet it: weston's own maximise key (Super+Shift+M), and weston's
# kiosk shell, which makes every window fill the screen. weston takes keys
# only from a seat, which its headless backend has none of (and its kiosk
# shell shows no window without one), so here it runs on this X server
# (run under xvfb-run), typed into with xdotool.
# After each request the program still runs, has had no protocol error,
# and shows its form as designed, pixel for pixel.
# EXPECTED is the build's expected_values.sh.
set -euo pipefail
# shellcheck source=/dev/null
. "$1"
program=$2
app_id=$3

# shellcheck source=tests/qt/weston.sh
. "$(dirname "$0")/weston.sh"
make_work states
fail() { echo "FAIL: $*"; mkdir -p states-failure && cp "$work"/*.png "$work"/*.log states-failure/ 2>/dev/null; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X server for weston to take keys from (run under xvfb-run)"; exit 1; }

designed="$CLIENT_WIDTH $((CLIENT_HEIGHT + TITLE_STRIP_HEIGHT))"
start_program() {  # start_program LOG
  log=$1
  env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" >/dev/null 2>"$log" &
  program_pid=$!
  pids+=("$program_pid")
}
still_running() {  # still_running WHAT
  local error
  error=$(grep -m1 -o 'wl_display@1\.error(.*' "$log" || true)
  [ -z "$error" ] || fail "after $1 the compositor ended the program's connection: $error"
  kill -0 "$program_pid" 2>/dev/null || { wait "$program_pid" && rc=0 || rc=$?; fail "after $1 the program exited ($rc)"; }
}
# The caret blinks in the one window that has the keyboard.
mask_caret() { convert "$1" -fill black -draw "rectangle $CARET_CELL" "$2"; }
same_pixels() {  # same_pixels A B WHAT
  mask_caret "$1" "$work/a.png"
  mask_caret "$2" "$work/b.png"
  local differ
  differ=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$3: $differ pixels of the form differ from the window as designed (pictures in $PWD/states-failure)"
}
# The form's pixels on the compositor's screen: SCREEN X Y OUT.
form_at() { convert "$1" -crop "${CLIENT_WIDTH}x${CLIENT_HEIGHT}+$2+$3" +repage "$4"; }

# weston's maximise key, on weston's desktop shell.
start_weston antropo-keys --backend=x11-backend.so
weston_pid=${pids[-1]}
start_program "$work/keys.log"
placed=""
shown() { placed=$(toplevel) && [ "$(cut -d' ' -f3- <<<"$placed")" = "$designed" ]; }
wait_for 30 shown || fail "no toplevel of $app_id of ${designed/ /x} on weston's screen (${placed:-none})"
# Keys go to the X window under the pointer, weston's; its pointer (in its
# pictures) is kept off the window.
xdotool mousemove --sync 1010 750
sleep 1
screenshot "$work/before.png"
read -r x y _ <<<"$placed"
form_at "$work/before.png" "$x" $((y + TITLE_STRIP_HEIGHT)) "$work/designed.png"
xdotool key super+shift+m
maximised() { grep -q 'xdg_toplevel@[0-9]*\.configure([1-9][0-9]*, [1-9][0-9]*, array\[[1-9]' "$log"; }
wait_for 10 maximised || fail "weston did not take its maximise key (no configure with a size and a state)"
sleep 1
# And the user carries on: the focus away and back, the window drawn again.
xdotool key Tab
sleep 0.5
xdotool key shift+Tab
sleep 1
still_running "weston's maximise key"
wait_for 10 shown || fail "after weston's maximise key the window is ${placed:-not on the screen}, not ${designed/ /x}"
[ "$placed" = "$x $y $designed" ] || fail "after weston's maximise key the window is at '$placed', not where it was ('$x $y $designed')"
screenshot "$work/after.png"
form_at "$work/after.png" "$x" $((y + TITLE_STRIP_HEIGHT)) "$work/after-form.png"
same_pixels "$work/designed.png" "$work/after-form.png" "after weston's maximise key"
# And it still asks for its one size.
whole="$CLIENT_WIDTH, $((CLIENT_HEIGHT + TITLE_STRIP_HEIGHT))"
[ "$(asked_size min "$log")" = "$whole" ] && [ "$(asked_size max "$log")" = "$whole" ] ||
  fail "after weston's maximise key the window asks for sizes from ($(asked_size min "$log")) to ($(asked_size max "$log")), not ($whole)"
echo "ok: weston's maximise key: the program runs on, at its size and place, drawn as before"
kill "$program_pid" "$weston_pid"
wait "$weston_pid" 2>/dev/null || true

# weston's kiosk shell: every window fullscreen, on the whole output.
start_weston antropo-kiosk --backend=x11-backend.so --shell=kiosk-shell.so
start_program "$work/kiosk.log"
xdotool mousemove --sync 1010 750
full() { placed=$(toplevel) && [ "$(cut -d' ' -f3- <<<"$placed")" = "1024 768" ]; }
wait_for 30 full || fail "the kiosk shell's fullscreen window is ${placed:-not on the screen}, not the output's 1024x768"
sleep 1
still_running "the kiosk shell's fullscreen"
screenshot "$work/kiosk.png"
# The title strip across the top, the form at its size in the middle of the rest.
form_at "$work/kiosk.png" $(((1024 - CLIENT_WIDTH) / 2)) $((TITLE_STRIP_HEIGHT + (768 - CLIENT_HEIGHT - TITLE_STRIP_HEIGHT) / 2)) \
  "$work/kiosk-form.png"
same_pixels "$work/designed.png" "$work/kiosk-form.png" "fullscreen on the kiosk shell"
# The middle of the close button's cross, and the strip beside the button.
pixel() { convert "$work/kiosk.png" -crop "1x1+$1+$((CLOSE_BUTTON_MARGIN + CLOSE_BUTTON_SIZE / 2))" -format '%[pixel:p{0,0}]' info:; }
cross=$((1024 - CLOSE_BUTTON_MARGIN - CLOSE_BUTTON_SIZE / 2))
[ "$(pixel "$cross")" != "$(pixel $((cross - CLOSE_BUTTON_SIZE)))" ] ||
  fail "fullscreen, the title strip has no close button at the output's right end"
echo "ok: fullscreen on the kiosk shell: the program runs on, its form drawn as designed in the middle, the strip across the top"
echo "2 passed, 0 failed"
