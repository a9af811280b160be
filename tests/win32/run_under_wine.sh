#!/usr/bin/env bash
# run_under_wine.sh PREFIX --prepare | PROGRAM.exe [ARGS...]
# Runs a Windows program under Wine on a private Xvfb server, in a throwaway
# prefix where Times New Roman is served by Liberation Serif, as a real
# Windows machine has the font. The prefix is 32-bit unless WINEARCH=win64
# asks for a 64-bit one, run by 64-bit Wine alone (for hosts that run no
# 32-bit code). ANTROPO_WINE_DPI, when set as the prefix is made, gives its
# screen that many dots per inch (144 is 150 %). Wine's menu builder would
# turn the MSI's shortcut into entries of the user's own desktop menu; it is
# off, and Wine's home is the prefix's own.
set -euo pipefail
# Wine takes only an absolute prefix.
export WINEPREFIX="$(realpath -m "$1")" WINEARCH="${WINEARCH:-win32}" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME="$WINEPREFIX-home" XDG_CONFIG_HOME="$WINEPREFIX-home/.config" XDG_DATA_HOME="$WINEPREFIX-home/.local/share" \
  XDG_CACHE_HOME="$WINEPREFIX-home/.cache"
mkdir -p "$HOME"
shift
case "$WINEARCH" in
  # Debian's wine wrapper would pick the 32-bit loader whenever it is installed.
  win64) wine=/usr/lib/wine/wine64; export WINELOADER=$wine ;;
  win32) wine=wine ;;
  *) echo "run_under_wine.sh: WINEARCH is win32 or win64, not $WINEARCH" >&2; exit 2 ;;
esac

if [ "${ANTROPO_INSIDE_XVFB:-}" != 1 ]; then
  export ANTROPO_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$WINEPREFIX" "$@"
fi

# Each step's output is kept, and shown when the step fails: a Wine that
# cannot run on this host (a 32-bit one where the kernel refuses 32-bit
# code) says so there.
step() {  # step WHAT COMMAND...
  local what=$1 log="$WINEPREFIX-home/step.log" rc=0
  shift
  "$@" >"$log" 2>&1 || rc=$?
  if [ "$rc" != 0 ]; then
    echo "FAIL: $what: '$*' ended with status $rc under $WINEARCH Wine; its output:" >&2
    cat "$log" >&2
    echo "(which Wine this host can run: scripts/wine-arch --reason)" >&2
    exit 1
  fi
}
if [ ! -f "$WINEPREFIX/.antropo-ready" ]; then
  rm -rf "$WINEPREFIX"
  step "making the prefix" "$wine" wineboot -i
  step "the font" "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'Liberation Serif' /f
  # There is no window manager on this X server: Wine draws the frames itself
  # instead of waiting two seconds, on every close, for a manager's answer.
  step "the frames" "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  if [ -n "${ANTROPO_WINE_DPI:-}" ]; then
    step "the DPI" "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ANTROPO_WINE_DPI" /f
  fi
  wineserver -w
  touch "$WINEPREFIX/.antropo-ready"
fi
if [ "$1" = "--prepare" ]; then
  echo "wine prefix ready ($WINEARCH): $WINEPREFIX"
  exit 0
fi
rc=0
"$wine" "$@" || rc=$?
wineserver -k 2>/dev/null || true
exit $rc
