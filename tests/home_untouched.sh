#!/usr/bin/env bash
# home_untouched.sh start|check DIR
# The tests run with a home of their own in the build folder; this checks,
# after all of them, that none of what they start (Wine, its menu builder,
# Orca, qt6ct, the session and accessibility buses, dconf) left anything in
# the user's real home, ANTROPO_USER_HOME. Only what these programs make is
# looked at; should the user's own desktop write there while the tests run,
# the failure names the file, and its time says whose it is.
# With nothing to compare (no home given, no start mark) it fails: a check
# that cannot look has not seen the home untouched.
set -euo pipefail
dir=$2
home=${ANTROPO_USER_HOME:-}
if [ -z "$home" ]; then
  echo "FAIL: no user home given (ANTROPO_USER_HOME): nothing to compare; run the tests through their preset"
  exit 1
fi
traces=(.wine .local/share/applications/wine .local/share/desktop-directories/wine-Programs.directory
        .config/menus/applications-merged/wine-Programs.menu .local/share/orca .config/orca .config/qt6ct
        .dbus .config/dconf .cache/dconf .cache/at-spi)
case "$1" in
  start)
    rm -rf "$dir"
    mkdir -p "$dir"
    touch "$dir/started"
    # A home that is not there must still not be there at the end.
    if [ -d "$home" ]; then echo present >"$dir/home"; else echo absent >"$dir/home"; fi
    echo "watching $home ($(cat "$dir/home"))"
    ;;
  check)
    if [ ! -f "$dir/started" ] || [ ! -f "$dir/home" ]; then
      echo "FAIL: no start mark in $dir: the watch did not start, nothing to compare"
      exit 1
    fi
    left=()
    if [ "$(cat "$dir/home")" = absent ]; then
      [ -e "$home" ] && left+=("$home (there was no home before the tests)")
    else
      for t in "${traces[@]}"; do
        [ -e "$home/$t" ] || continue
        while IFS= read -r f; do left+=("$f"); done < <(find "$home/$t" -newer "$dir/started" 2>/dev/null)
      done
    fi
    if [ ${#left[@]} -gt 0 ]; then
      printf 'FAIL: left in the home folder: %s\n' "${left[@]}"
      exit 1
    fi
    echo "the user's home ($home) holds nothing new from the tests (${#traces[@]} places looked at)"
    ;;
esac
