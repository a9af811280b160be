#!/usr/bin/env bash
# run_under_wine.sh PREFIX --prepare | PROGRAM.exe [ARGS...]
# Runs a Windows program under Wine on a private Xvfb server, in a throwaway
# 32-bit prefix where Times New Roman is served by Liberation Serif, as a
# real Windows machine has the font. ANTROPO_WINE_DPI, when set as the
# prefix is made, gives its screen that many dots per inch (144 is 150 %).
# Wine's menu builder would turn the MSI's shortcut into entries of the
# user's own desktop menu; it is off, and Wine's home is the prefix's own.
set -euo pipefail
export WINEPREFIX="$1" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME="$WINEPREFIX-home" XDG_CONFIG_HOME="$WINEPREFIX-home/.config" XDG_DATA_HOME="$WINEPREFIX-home/.local/share" \
  XDG_CACHE_HOME="$WINEPREFIX-home/.cache"
mkdir -p "$HOME"
shift

if [ "${ANTROPO_INSIDE_XVFB:-}" != 1 ]; then
  export ANTROPO_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$WINEPREFIX" "$@"
fi

if [ ! -f "$WINEPREFIX/.antropo-ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'Liberation Serif' /f >/dev/null 2>&1
  # There is no window manager on this X server: Wine draws the frames itself
  # instead of waiting two seconds, on every close, for a manager's answer.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  if [ -n "${ANTROPO_WINE_DPI:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ANTROPO_WINE_DPI" /f >/dev/null 2>&1
  fi
  wineserver -w
  touch "$WINEPREFIX/.antropo-ready"
fi
if [ "$1" = "--prepare" ]; then
  echo "wine prefix ready: $WINEPREFIX"
  exit 0
fi
rc=0
wine "$@" || rc=$?
wineserver -k 2>/dev/null || true
exit $rc
