#!/usr/bin/env bash
# framed_window.sh EXPECTED PROGRAM DESKTOP_FILE
# The real program on an X server with a real window manager (metacity, as
# GNOME Flashback and MATE users have it): the whole window, title bar and
# borders included, is centred on the screen, and the desktop file's
# StartupWMClass is the window's WM_CLASS, so a dock shows its launcher.
# EXPECTED is the build's expected_values.sh.
set -euo pipefail
if [ "${ANTROPO_INSIDE_XVFB:-}" != 1 ]; then
  export ANTROPO_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
# shellcheck source=/dev/null
. "$1"
program=$2
desktop_file=$3
fail() { echo "FAIL: $*"; exit 1; }

metacity --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $program_pid $wm 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

QT_QPA_PLATFORM=xcb "$program" &
program_pid=$!
id=$(xdotool search --sync --onlyvisible --name "$WINDOW_TITLE" | head -1)

# The frame arrives after the window is mapped; wait for the program to
# have centred it with its frame.
placed() {
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
  frame_w=$((CLIENT_WIDTH + left + right)) frame_h=$((CLIENT_HEIGHT + top + bottom))
  want_x=$(((1024 - frame_w) / 2 + left)) want_y=$(((768 - frame_h) / 2 + top))
  [ $((x - want_x)) -ge -1 ] && [ $((x - want_x)) -le 1 ] && [ $((y - want_y)) -ge -1 ] && [ $((y - want_y)) -le 1 ]
}
extents="" x="?" y="?" want_x="?" want_y="?" top=0
# A loaded machine can take seconds to frame a window.
for _ in $(seq 300); do placed && break; sleep 0.1; done
placed || fail "client area at $x,$y with frame $extents; centred it would be at $want_x,$want_y"
[ "$top" -gt 0 ] || fail "the window manager drew no title bar"
echo "ok: frame ${frame_w}x${frame_h} centred, client area at $x,$y"

class=$(xprop -id "$id" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$class" ] && [ "$class" = "$wanted" ] || fail "WM_CLASS class '$class', desktop file says '$wanted'"
echo "ok: WM_CLASS $class is the desktop file's StartupWMClass"
echo "2 passed, 0 failed"
