#!/usr/bin/env bash
# home_untouched.sh start|check DIR
# The tests run with a home of their own in the build folder; this checks,
# after all of them, that none of what they start (Wine, its menu builder,
# Orca, qt6ct) left anything in the user's real home, ANTROPO_USER_HOME.
# Only what these programs alone make is looked at: the user's own desktop,
# which may be busy beside the tests, keeps writing elsewhere in the home
# (a session bus's address, caches, dconf).
set -euo pipefail
dir=$2
home=${ANTROPO_USER_HOME:-}
if [ -z "$home" ] || [ ! -d "$home" ]; then
  echo "no user home given (ANTROPO_USER_HOME): nothing to compare"
  exit 0
fi
traces=(.wine .local/share/applications/wine .local/share/desktop-directories/wine-Programs.directory
        .config/menus/applications-merged/wine-Programs.menu .local/share/orca .config/orca .config/qt6ct)
case "$1" in
  start)
    mkdir -p "$dir"
    touch "$dir/started"
    ;;
  check)
    left=()
    for t in "${traces[@]}"; do
      [ -e "$home/$t" ] || continue
      while IFS= read -r f; do left+=("$f"); done < <(find "$home/$t" -newer "$dir/started" 2>/dev/null)
    done
    if [ ${#left[@]} -gt 0 ]; then
      printf 'FAIL: left in the home folder: %s\n' "${left[@]}"
      exit 1
    fi
    echo "the user's home ($home) holds nothing new from the tests"
    ;;
esac
