#!/usr/bin/env bash
# desktop_session_test.sh: the private desktop the accessibility tests run
# in leaves nothing of its X server behind (its lock file and socket would
# mislead the next server on the machine), and passes on its command's
# exit status.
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
exit $failed
