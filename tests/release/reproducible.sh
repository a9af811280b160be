#!/usr/bin/env bash
# The release built twice, in folders at different paths, must give the same
# bytes: dist/SHA256SUMS of both are compared. One build is this tree's own
# when it has no uncommitted change; the other is a fresh clone of HEAD.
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

for tree in "$first" "$second"; do
  "$tree/scripts/release" >"$work/release.log" 2>&1 || { cat "$work/release.log"; exit 1; }
done
if ! diff "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS"; then
  echo "reproducible: the two builds differ"
  exit 1
fi
cat "$first/dist/SHA256SUMS"
# What the release holds, read as administrators read it.
"$(dirname "$0")/artefacts.sh" "$first" || { echo "reproducible: the release's artefacts are wrong"; exit 1; }
echo "reproducible: both builds are byte-identical"
