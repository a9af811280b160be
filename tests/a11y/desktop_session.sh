#!/usr/bin/env bash
# desktop_session.sh COMMAND [ARGS...]
# Runs a command as on a desktop with assistive technology: a private X
# server, a session bus, and the accessibility bus that screen readers and
# toolkits meet on. All of it in a PID namespace of its own: a screen reader
# started here sees no other process of the user, so it neither kills nor
# yields to the user's own screen reader, and everything started here ends
# with the session.
set -euo pipefail

if [ "${ANTROPO_INSIDE_NAMESPACE:-}" != 1 ]; then
  export ANTROPO_INSIDE_NAMESPACE=1
  user=()
  # Without root, a user namespace of one's own gives the right to make it.
  [ "$(id -u)" -eq 0 ] || user=(--user --map-current-user)
  exec unshare "${user[@]}" --pid --fork --mount-proc --kill-child "$0" "$@"
fi

# xvfb-run stops its X server without waiting for it, and the end of the
# namespace would kill the server before it has removed its lock file
# (/tmp/.X<n>-lock), which then misleads the next server on the machine.
# So the session waits here, as the namespace's first process, for the
# server the session names to be gone.
if [ "${ANTROPO_INSIDE_SESSION:-}" != 1 ]; then
  export ANTROPO_INSIDE_SESSION=1
  ANTROPO_SESSION_DISPLAY=$(mktemp "${TMPDIR:-/tmp}/antropo-session.XXXXXX")
  export ANTROPO_SESSION_DISPLAY
  x_server_gone() {
    local n lock pid
    n=$(tr -dc 0-9 <"$ANTROPO_SESSION_DISPLAY")
    rm -f "$ANTROPO_SESSION_DISPLAY"
    [ -n "$n" ] || return 0
    lock=/tmp/.X$n-lock
    pid=$(tr -dc 0-9 <"$lock" 2>/dev/null) || return 0
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || return 0
      sleep 0.1
    done
    # It would not stop: this namespace's own, so it goes, and its files with it.
    kill -KILL "$pid" 2>/dev/null || true
    sleep 0.1
    rm -f "$lock" "/tmp/.X11-unix/X$n"
  }
  # The buses' sockets and dconf's flag file go in the runtime folder, and
  # without one GLib puts them in ~/.cache: a session of its own keeps them
  # out of the user's home even when this is run by hand, outside the tests.
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/antropo-runtime.XXXXXX")
  export XDG_RUNTIME_DIR
  trap 'x_server_gone; rm -rf "$XDG_RUNTIME_DIR"' EXIT
  rc=0
  dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2) || rc=$?
  exit $rc
fi
echo "${DISPLAY#:}" >"$ANTROPO_SESSION_DISPLAY"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  if dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0
"$@"
