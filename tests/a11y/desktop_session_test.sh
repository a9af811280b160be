#!/usr/bin/env bash
# desktop_session_test.sh: the private desktop the accessibility tests run
# in leaves nothing of its X server behind (its lock file and socket would
# mislead the next server on the machine), passes on its command's exit
# status, and, run by hand with nothing but a home, puts none of its
# buses' files in that home and leaves no runtime folder behind.
set -euo pipefail
session=$(dirname "$0")/desktop_session.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/antropo-session-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
for status in 0 3; do
  rc=0
  "$session" sh -c 'echo "${DISPLAY#:}" >"$1"; exit "$2"' _ "$work/display" "$status" 2>/dev/null || rc=$?
  n=$(cat "$work/display")
  [ "$rc" = "$status" ] || { echo "FAIL: the session gave $rc for a command that gave $status"; failed=1; }
  left=()
  for f in "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"; do [ ! -e "$f" ] || left+=("$f"); done
  if [ ${#left[@]} -gt 0 ]; then
    echo "FAIL: the session on display :$n left ${left[*]} behind"; failed=1
  else
    echo "ok: the session on display :$n, its command ending with $status, left no lock file or socket"
  fi
done
mkdir "$work/home"
env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$work/home" \
  "$session" sh -c 'echo "$XDG_RUNTIME_DIR" >"$1"; test -S "$XDG_RUNTIME_DIR/at-spi/bus_${DISPLAY#:}"' _ "$work/runtime" \
  2>/dev/null || { echo "FAIL: the session's accessibility bus is not in its own runtime folder"; failed=1; }
left=$(find "$work/home" -mindepth 1 | head -5)
runtime=$(cat "$work/runtime")
if [ -n "$left" ]; then
  echo "FAIL: a session run with only a home left in it: $left"; failed=1
elif [ -z "$runtime" ] || [ -e "$runtime" ]; then
  echo "FAIL: the session's runtime folder ${runtime:-(none)} is still there"; failed=1
else
  echo "ok: a session run with only a home left nothing in it, and its runtime folder is gone"
fi
exit $failed
