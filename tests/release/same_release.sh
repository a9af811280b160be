#!/usr/bin/env bash
# same_release.sh DIST_A DIST_B PACKAGES_BEFORE PACKAGES_AFTER
# Whether two releases, listed by their dist/SHA256SUMS, are the same bytes.
# The .buildinfo records the packages installed on the machine that built
# it: when someone installs or upgrades a package between the two builds
# (PACKAGES_*: `dpkg-query -W` before the first and after the second), the
# .buildinfo and the .changes that sums it differ by exactly that. Such a
# difference is reported as what it is, the machine changing, not as a
# release that does not reproduce; any other difference fails.
set -euo pipefail
a=$1 b=$2 before=$3 after=$4
if cmp -s "$a/SHA256SUMS" "$b/SHA256SUMS"; then exit 0; fi
# The release's own record of its builder's packages, left out.
without_builder() {  # without_builder FILE
  case "$1" in
    *.buildinfo) awk '/^[^ ]/ { skip = ($1 == "Installed-Build-Depends:") } !skip' "$1" ;;
    *.changes) grep -v '\.buildinfo$' "$1" ;;
  esac
}
machine=$(diff "$before" "$after" | sed -n 's/^[<>] //p' | sort -u) || true
real=()
for f in $(diff <(sort "$a/SHA256SUMS") <(sort "$b/SHA256SUMS") | sed -nE 's/^[<>] [0-9a-f]+ +\*?//p' | sort -u); do
  case "$f" in
    *.buildinfo | *.changes)
      if [ -n "$machine" ] && [ -f "$a/$f" ] && [ -f "$b/$f" ] &&
         cmp -s <(without_builder "$a/$f") <(without_builder "$b/$f"); then
        continue
      fi ;;
  esac
  real+=("$f")
done
if [ ${#real[@]} -gt 0 ]; then
  echo "the two builds differ in: ${real[*]}"
  diff "$a/SHA256SUMS" "$b/SHA256SUMS" || true
  exit 1
fi
echo "note: this machine's packages changed between the two builds (someone installed or upgraded):"
sed 's/^/  /' <<<"$machine"
echo "note: so the .buildinfo, which records the builder's packages, and the .changes differ by them;" \
  "every other file, and the rest of those two, is byte-identical"
