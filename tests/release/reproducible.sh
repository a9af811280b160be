#!/usr/bin/env bash
# The release built twice must give the same bytes: dist/SHA256SUMS of both
# are compared. One build is this tree's own when it has no uncommitted
# change; the other is a fresh clone of HEAD at another path, built the way
# Debian's reprotest varies a build: under umask 077, a wall clock a year
# ahead, another locale and time zone, another number of jobs and another user. Then what
# the release holds is read back, its .deb is rebuilt from its .dsc, and it is
# built once more, signed.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
  first=$top
else
  echo "reproducible: uncommitted changes here, building two clones of HEAD"
  first=$work/first/antropo
  git clone -q "$top" "$first"
fi
second=$work/somewhere/else/antropo
git clone -q "$top" "$second"

# What this machine has installed, which the .buildinfo records; someone may
# install a package while the builds run (see same_release.sh).
dpkg-query -W >"$work/packages-before"
"$first/scripts/release" >"$work/release.log" 2>&1 || { cat "$work/release.log"; exit 1; }
# Another user too, where the kernel lets a user namespace be made: uid 4242
# under another name and home.
as_other_user=()
if unshare --user --map-user=4242 --map-group=4242 true 2>/dev/null; then
  as_other_user=(unshare --user --map-user=4242 --map-group=4242 env USER=builder LOGNAME=builder HOME="$work/builder")
  mkdir -p "$work/builder"
else
  echo "reproducible: no user namespaces here; the second build runs as this user"
fi
(
  umask 077
  export LC_ALL=bg_BG.UTF-8 LANG=bg_BG.UTF-8 TZ=Asia/Tokyo CMAKE_BUILD_PARALLEL_LEVEL=3
  "${as_other_user[@]}" faketime -f "+365d" "$second/scripts/release"
) >"$work/release.log" 2>&1 || { cat "$work/release.log"; exit 1; }
dpkg-query -W >"$work/packages-after"
if ! "$(dirname "$0")/same_release.sh" "$first/dist" "$second/dist" "$work/packages-before" "$work/packages-after"; then
  echo "reproducible: the two builds differ"
  exit 1
fi
cat "$first/dist/SHA256SUMS"
# What the release holds, read as administrators read it.
"$(dirname "$0")/artefacts.sh" "$first" || { echo "reproducible: the release's artefacts are wrong"; exit 1; }
# The .deb again, from the released .dsc alone, as a Debian packager rebuilds it.
"$(dirname "$0")/rebuild_from_dsc.sh" "$first/dist" || { echo "reproducible: the .dsc does not rebuild the .deb"; exit 1; }
# And signed, as an organisation signs it.
ANTROPO_PACKAGES_BEFORE=$work/packages-before "$(dirname "$0")/signing.sh" "$first" || { echo "reproducible: the signed release is wrong"; exit 1; }
echo "reproducible: both builds are byte-identical"
