#!/usr/bin/env bash
# same_release.sh on small releases: a .buildinfo that differs only by the
# packages someone installed between the builds is the machine changing;
# the same difference on an unchanged machine, or any other file differing,
# is a release that does not reproduce.
set -uo pipefail
compare=$(dirname "$0")/same_release.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

release() {  # release DIR GXX_VERSION DEB_TEXT: a .buildinfo, a .deb, the .changes over them
  mkdir -p "$1"
  printf 'Format: 1.0\nSource: antropo\nChecksums-Sha256:\n 0 1 antropo_1.00_amd64.deb\nInstalled-Build-Depends:\n cmake (= 3.25.1-1),\n g++ (= %s)\nEnvironment:\n LANG="C.UTF-8"\n' \
    "$2" >"$1/antropo_1.00_amd64.buildinfo"
  echo "$3" >"$1/antropo_1.00_amd64.deb"
  (cd "$1" && sha256sum antropo_1.00_amd64.deb antropo_1.00_amd64.buildinfo | sed 's/^/ /' >antropo_1.00_amd64.changes &&
   sha256sum antropo_* >SHA256SUMS)
}
release "$work/first" 12.2.0-14 deb
release "$work/same" 12.2.0-14 deb
release "$work/newer-gxx" 12.2.0-15 deb
release "$work/other-deb" 12.2.0-15 deb2
echo "g++:amd64 12.2.0-14" >"$work/before"
echo "g++:amd64 12.2.0-15" >"$work/upgraded"

# case: second release | the machine after | expected status | what the output must say
cases=(
  "same|before|0|"
  "newer-gxx|upgraded|0|this machine's packages changed between the two builds"
  "newer-gxx|before|1|the two builds differ in: antropo_1.00_amd64.buildinfo"
  "other-deb|upgraded|1|the two builds differ in: antropo_1.00_amd64.changes antropo_1.00_amd64.deb"
)
for c in "${cases[@]}"; do
  IFS='|' read -r second after want said <<<"$c"
  rc=0
  out=$("$compare" "$work/first" "$work/$second" "$work/before" "$work/$after" 2>&1) || rc=$?
  if [ "$rc" = "$want" ] && [[ $out == *"$said"* ]]; then passed=$((passed + 1))
  else failed=$((failed + 1)); echo "FAIL: $second after '$after': status $rc, said: $out"; fi
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
