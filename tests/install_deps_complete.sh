#!/usr/bin/env bash
# install_deps_complete.sh SOURCE_DIR [--run]
# Every program the build and the tests require (find_program ... REQUIRED in
# the CMake files) must come from a package that scripts/install-deps installs,
# directly or through those packages' own dependencies, or from an essential
# package. A program installed by hand on this machine would hide a missing
# install step until the first fresh machine; this finds it on any machine.
# With --run, only the program's own build (ui/, model/) against the --run set.
set -euo pipefail
top=$1
scope=${2:-}
cd "$top"

if [ "$scope" = --run ]; then
  listed=$(scripts/install-deps --list --run)
  files=$(find CMakeLists.txt model ui cmake -name CMakeLists.txt -o -name '*.cmake' | grep -v '^ui/win32')
else
  listed=$(scripts/install-deps --list)
  files=$(find . -path ./build -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print)
fi
listed=$(sed 's/:.*//' <<<"$listed" | sort -u)

# What those packages bring: their dependencies, recursively, on this machine.
closure=$( {
  echo "$listed"
  # shellcheck disable=SC2086
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $listed 2>/dev/null | grep -v '^ '
  dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" {print $1}'
} | sed 's/:.*//; s/^<//; s/>$//' | sort -u)

programs=$( (grep -hoE 'find_program\([A-Z_0-9]+ +(NAMES +)?[^ )]+[^)]*REQUIRED' $files || true) |
           sed -E 's/find_program\([A-Z_0-9]+ +(NAMES +)?([^ )]+).*/\2/' | sort -u)
if [ -z "$programs" ]; then
  # The program's own build needs only the compiler, CMake and Qt, which it finds as packages.
  [ "$scope" = --run ] && { echo "0 required programs checked"; exit 0; }
  echo "FAIL: no required program found in the CMake files"; exit 1
fi

missing=0 checked=0
for prog in $programs; do
  checked=$((checked + 1))
  path=$(command -v "$prog") || { echo "FAIL: $prog is required and not on this machine"; missing=1; continue; }
  real=$(readlink -f "$path")
  pkg=$(dpkg -S "$real" 2>/dev/null | head -1 | cut -d: -f1) || true
  # With a merged /usr, dpkg knows the file under /bin or /sbin.
  [ -n "$pkg" ] || pkg=$(dpkg -S "/bin/$(basename "$real")" "/sbin/$(basename "$real")" 2>/dev/null | head -1 | cut -d: -f1) || true
  [ -n "$pkg" ] || pkg=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1) || true
  if [ -z "$pkg" ]; then
    echo "FAIL: $prog ($path) belongs to no package"; missing=1; continue
  fi
  if ! grep -qx "$pkg" <<<"$closure"; then
    echo "FAIL: $prog comes from $pkg, which scripts/install-deps ${scope:+$scope }does not bring"; missing=1
  fi
done
[ $missing = 0 ] || exit 1
echo "all $checked required programs come with scripts/install-deps ${scope}"
