#!/usr/bin/env bash
# test_command_runs_all.sh SOURCE_DIR
# The test command (scripts/test) runs every workflow whichever of them
# fails, fails at the end naming the ones that did, and runs the Linux suite
# with a plain ctest. It runs here in a copy of its tree whose install step,
# cmake and ctest only say what they were asked, and fail where a case says.
set -euo pipefail
top=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/antropo-test-command.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$top/scripts/test" "$work/tree/scripts/test"
printf '#!/bin/sh\n' >"$work/tree/scripts/install-deps"
printf '#!/bin/sh\necho win32\n' >"$work/tree/scripts/wine-arch"
# Each stand-in logs its words, and fails when they run the failing
# workflow's tests.
for tool in cmake ctest; do
  cat >"$work/bin/$tool" <<STUB
#!/bin/sh
echo "$tool \$*" >>"$work/asked"
case "\$*" in *"--workflow --preset \$FAILING"|*"--test-dir build/\$FAILING"*) exit 1 ;; esac
STUB
done
chmod +x "$work"/tree/scripts/* "$work"/bin/*

failed=0
check() {  # check FAILING: the workflow that fails, or none
  local failing=$1 rc=0 out
  rm -f "$work/asked"
  out=$(FAILING=$failing PATH="$work/bin:$PATH" "$work/tree/scripts/test" 2>&1) || rc=$?
  local asked
  asked=$(cat "$work/asked")
  local why=""
  for w in win32 sanitize; do
    grep -qx "cmake --workflow --preset $w" <<<"$asked" || why+=" the $w workflow did not run;"
  done
  grep -qx "ctest --test-dir build/linux --output-on-failure" <<<"$asked" || why+=" no plain ctest of the Linux suite;"
  if [ "$failing" = none ]; then
    [ $rc = 0 ] || why+=" it failed ($rc) with nothing failing;"
    grep -q "every workflow passed" <<<"$out" || why+=" it did not say every workflow passed;"
  else
    [ $rc != 0 ] || why+=" it passed with $failing failing;"
    grep -q "FAILED: the $failing workflow" <<<"$out" || why+=" its last lines do not name $failing;"
  fi
  if [ -n "$why" ]; then
    echo "FAIL: with $failing failing:$why"; echo "$out" | sed 's/^/  | /'; failed=1
  else
    echo "ok: with $failing failing, every workflow ran and the end says so"
  fi
}
for failing in linux win32 sanitize none; do check "$failing"; done
exit $failed
