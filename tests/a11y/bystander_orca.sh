#!/usr/bin/env bash
# bystander_orca.sh start|check DIR
# Stands in for the user's own screen reader while the screen-reader tests
# run: a process named orca, started before them ("start"), that must still
# be running, untouched, after them ("check", which then ends it).
set -euo pipefail
dir=$2
case "$1" in
  start)
    mkdir -p "$dir"
    # A copy of sleep called orca is what pgrep -x orca finds, as it finds the real one.
    # Put in place by a rename: the copy of a run that was killed may still
    # be running, and a running program's file cannot be written over.
    cp "$(command -v sleep)" "$dir/orca.new"
    mv -f "$dir/orca.new" "$dir/orca"
    setsid "$dir/orca" 3600 </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/pid"
    echo "bystander orca running as $(cat "$dir/pid")"
    ;;
  check)
    pid=$(cat "$dir/pid")
    name=$(cat "/proc/$pid/comm" 2>/dev/null || true)
    kill "$pid" 2>/dev/null || true
    if [ "$name" != orca ]; then
      echo "FAIL: the user's orca ($pid) was killed by the tests"
      exit 1
    fi
    echo "the user's orca ($pid) outlived the screen-reader tests"
    ;;
esac
