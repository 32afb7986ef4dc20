#!/usr/bin/env bash
# Runs a command with Wine ready in the Windows build's prefix: a persistent
# wineserver and the prefix's services started first, with closed standard
# streams, so that no later wine process (under CTest or a pipe) leaves them
# holding its pipes. Run it inside scripts/with-display.sh.
#   bash scripts/wine-session.sh <command> [args...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build/win32/prefix}"
export WINEARCH=win32 WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== making the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i </dev/null >/dev/null 2>&1
  wineserver -w
  # Captions, menus and message boxes need Wine's own fonts in the prefix.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi

wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
set +e
"$@"
status=$?
set -e
wineserver -k 2>/dev/null || true
exit "$status"
