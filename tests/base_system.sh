#!/usr/bin/env bash
# base_system.sh: the packages a fresh Debian 12 system has before anything
# is installed on it: those the archive marks Essential or of Priority
# required (a minimal debootstrap), and everything they depend on. Read from
# apt's lists of the archive, never from dpkg's record of this machine: dpkg
# keeps the Priority a package's own control file gave at its last install,
# so an upgraded apt says "important" where the archive says "required".
set -euo pipefail
apt_archive=(apt-cache -o Dir::State::status=/dev/null)
base=$("${apt_archive[@]}" dumpavail |
  awk -v RS= '/(^|\n)(Essential: yes|Priority: required)(\n|$)/ {
    n = split($0, line, "\n")
    for (i = 1; i <= n; i++) if (line[i] ~ /^Package: /) { sub(/^Package: /, "", line[i]); print line[i] } }' |
  sort -u)
if [ -z "$base" ]; then
  echo "base_system.sh: apt's lists name no Essential or required package (apt-get update has not run)" >&2
  exit 1
fi
{
  echo "$base"
  # shellcheck disable=SC2086
  "${apt_archive[@]}" depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $base 2>/dev/null | grep -v '^ '
} | sed 's/:.*//; s/^<//; s/>$//' | sort -u
