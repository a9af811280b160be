#!/usr/bin/env bash
# base_system_test.sh SOURCE_DIR
# What counts as the base system does not move with this machine's history:
# with dpkg's and apt's record of installed packages replaced by the one an
# upgrade of apt leaves (tests/fixtures/dpkg-status-apt-upgraded, Priority
# "important"), apt is still part of the base system, as the archive says.
set -euo pipefail
top=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/antropo-base.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The installed version is the archive's own, as after the upgrade.
version=$(apt-cache -o Dir::State::status=/dev/null show --no-all-versions apt | sed -n 's/^Version: //p' | head -1)
[ -n "$version" ] || { echo "FAIL: apt's lists know no apt (apt-get update has not run)"; exit 1; }
mkdir -p "$work/dpkg"
sed "s/@VERSION@/$version/g" "$top/tests/fixtures/dpkg-status-apt-upgraded" >"$work/dpkg/status"
echo "Dir::State::status \"$work/dpkg/status\";" >"$work/apt.conf"

# The fixture is the record that misled: read as dpkg has it, apt is no
# longer "required".
said=$(DPKG_ADMINDIR="$work/dpkg" dpkg-query -W -f='${Priority}' apt)
[ "$said" = important ] || { echo "FAIL: the fixture does not give dpkg's record of an upgraded apt ($said)"; exit 1; }

base=$(APT_CONFIG="$work/apt.conf" DPKG_ADMINDIR="$work/dpkg" "$top/tests/base_system.sh")
failed=0
for pkg in apt dpkg bash coreutils libc6; do
  if grep -qx "$pkg" <<<"$base"; then
    echo "ok: $pkg comes with the base system"
  else
    echo "FAIL: $pkg is not counted as the base system once dpkg records apt as upgraded"; failed=1
  fi
done
exit $failed
