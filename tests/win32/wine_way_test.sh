#!/usr/bin/env bash
# wine_way_test.sh SOURCE_DIR WINE_BUILD_TXT
# Which Windows build the Wine suites drive: the shipped i686 one where a
# 32-bit program runs, the x86-64 one where none does (a host made so by
# tests/win32/without_i386) or where ANTROPO_WINE_ARCH=win64 asks for it;
# and the configured build says the way it took.
set -uo pipefail
top=$1 built=$2
passed=0 failed=0
say() { if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $2"; fi; }

if env -u ANTROPO_WINE_ARCH "$top/scripts/wine-arch" --probe; then host=win32 why="runs 32-bit x86 programs"
else host=win64 why="runs no 32-bit x86 program"; fi
echo "this host: $host ($why)"
# Here, the filter ends the tiny program at its first system call; on a host
# that runs no 32-bit code at all, the kernel refuses it before.
refused="runs no 32-bit x86 program"
[ "$host" = win32 ] && refused="runs no 32-bit x86 program (a tiny one failed: status 159)"
# case: how it is run | ANTROPO_WINE_ARCH | the way | what the reason says
cases=(
  "as is||$host|$why"
  "as is|win64|win64|ANTROPO_WINE_ARCH=win64 chose it"
  "as is|win32|win32|ANTROPO_WINE_ARCH=win32 chose it"
  "without i386||win64|$refused"
  "without i386|win64|win64|ANTROPO_WINE_ARCH=win64 chose it"
)
for c in "${cases[@]}"; do
  IFS='|' read -r how override want reason <<<"$c"
  run=(env -u ANTROPO_WINE_ARCH ${override:+ANTROPO_WINE_ARCH=$override})
  [ "$how" = "without i386" ] && run+=("$top/tests/win32/without_i386")
  got=$("${run[@]}" "$top/scripts/wine-arch" 2>&1)
  said=$("${run[@]}" "$top/scripts/wine-arch" --reason 2>&1)
  what="$how, ANTROPO_WINE_ARCH=${override:-(unset)}"
  if [ "$got" = "$want" ]; then say ok; else say no "$what: the way is '$got', not $want"; fi
  if [[ $said == *"$reason"* ]]; then say ok; else say no "$what: the reason is '$said', not '$reason'"; fi
done
if env ANTROPO_WINE_ARCH=win16 "$top/scripts/wine-arch" >/dev/null 2>&1; then say no "ANTROPO_WINE_ARCH=win16 is taken"
else say ok; fi

# The build configured here drives what the way says, and says which exe.
{ read -r line; read -r arch; read -r bin; } <"$built"
echo "$line"
want=$("$top/scripts/wine-arch")
if [ "$arch" = "$want" ]; then say ok; else say no "the build drives $arch, the way here is $want"; fi
case "$arch" in
  win64) [[ $line == *"x86-64 build, $bin/antropo.exe, under 64-bit Wine"* && $bin == */x86_64/bin ]] ;;
  *) [[ $line == *"i686 build, $bin/antropo.exe, under 32-bit Wine"* && $bin != */x86_64/bin ]] ;;
esac && say ok || say no "the build's line does not name the exe it drives: $line"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
