#!/usr/bin/env bash
# answers_fail_fast.sh PROGRAM EXPECTED_JSON
# A wrong answer fails the accessibility-bus walk (answers_everywhere_test.py)
# at its step, at once, rather than after the whole time ctest allows: the
# walk is run against expected values with the first step's answer changed.
set -euo pipefail
here=$(dirname "$0")
work=$(mktemp -d "${TMPDIR:-/tmp}/antropo-fail-fast.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The walk starts on age 2 with girls' values: row 0, the first of its four answers.
/usr/bin/python3 - "$2" "$work/wrong.json" <<'PY'
import json, sys
expected = json.load(open(sys.argv[1], encoding="utf-8"))
expected["answers"][0] += " (planted)"
json.dump(expected, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
limit=90
start=$SECONDS
rc=0
timeout "$limit" "$here/desktop_session.sh" "$here/answers_everywhere_test.py" "$1" "$work/wrong.json" >"$work/out" 2>&1 || rc=$?
took=$((SECONDS - start))
if [ $rc = 124 ]; then cat "$work/out"; echo "FAIL: a wrong answer kept the walk going for ${limit} s"; exit 1; fi
if [ $rc = 0 ] || ! grep -q "^FAIL start-up" "$work/out"; then
  cat "$work/out"; echo "FAIL: a wrong answer at the first step did not fail the walk (status $rc)"; exit 1
fi
# Each later step would wait out its own time for an answer that cannot come.
first=$(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["walk"][0]["name"])' "$2")
if grep -qF "$first:" "$work/out"; then
  cat "$work/out"; echo "FAIL: the walk went on after the wrong answer, for ${took} s in all"; exit 1
fi
echo "ok: a wrong answer at the first step failed the walk at start-up, after ${took} s"
