# shellcheck shell=bash
# Sourced by the scripts that run the program on weston: a private weston
# and what it says of the program's window. The caller sets app_id and has
# sourced the build's expected_values.sh.

# make_work NAME: a private folder, $work, and the processes to stop at the
# end, $pids; both gone when the script ends.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/antropo-$1.XXXXXX")
  chmod 700 "$work"
  pids=()
  trap stop_all EXIT
}
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

wait_for() {  # wait_for SECONDS COMMAND...
  local until=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.1
  done
}

# start_weston SOCKET WESTON-OPTIONS...: in its own runtime folder, so no
# other compositor or client is seen.
start_weston() {
  socket=$1; shift
  export XDG_RUNTIME_DIR="$work/runtime"
  [ -d "$XDG_RUNTIME_DIR" ] || mkdir -m 700 "$XDG_RUNTIME_DIR"
  (cd "$work" && exec weston --use-pixman --width=1024 --height=768 --socket="$socket" --idle-time=0 --debug \
    --no-config "$@" >"$work/weston-$socket.log" 2>&1) &
  pids+=($!)
  wait_for 20 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$work/weston-$socket.log"; echo "FAIL: weston did not start"; exit 1; }
}

# Where the compositor put the toplevel with our app_id (its scene graph
# says): "X Y WIDTH HEIGHT" of all its surface, at least the client area.
toplevel() {
  local place x y x2 y2
  place=$(WAYLAND_DISPLAY="$socket" timeout 10 weston-debug scene-graph 2>/dev/null |
    grep -A1 "role xdg_toplevel.* of $app_id, " | sed -n 's/.*position: (\(-*[0-9]*\), \(-*[0-9]*\)) -> (\([0-9]*\), \([0-9]*\)).*/\1 \2 \3 \4/p' |
    head -1)
  read -r x y x2 y2 <<<"$place" || return 1
  [ $((x2 - x)) -ge "$CLIENT_WIDTH" ] && [ $((y2 - y)) -ge "$CLIENT_HEIGHT" ] || return 1
  echo "$x $y $((x2 - x)) $((y2 - y))"
}

# asked_size min|max LOG: the last size limit the program asked for, "W, H",
# in its WAYLAND_DEBUG log.
asked_size() { grep -o "xdg_toplevel@[0-9]*\.set_$1_size([0-9, ]*)" "$2" | tail -1 | sed 's/.*(\(.*\))/\1/'; }

# screenshot FILE: the compositor's own picture of its screen.
screenshot() {
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && WAYLAND_DISPLAY="$socket" timeout 20 weston-screenshooter >/dev/null 2>&1) || return 1
  mv "$work"/wayland-screenshot-*.png "$1"
}
