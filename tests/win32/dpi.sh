#!/usr/bin/env bash
# The driver's screen-scaling cases at another resolution. Wine takes the
# resolution from LogPixels when its server starts, so they run in a copy of
# the test prefix with its own server, and the prefix of the other tests
# stays at 96 dpi.
# The screen is the display's: run it inside scripts/with-display.sh with
# WITH_DISPLAY_SCREEN for another size.
#   bash dpi.sh <dpi> <e2e_win32.exe> <prefix copy> [<cases: a gtest filter>]
set -euo pipefail
dpi=$1 driver=$2 prefix=$3 cases=${4:-ScreenScaling.*:Placement.*}
main="${WINEPREFIX:?run it inside scripts/wine-session.sh}"
if [ ! -f "$prefix/system.reg" ]; then
  rm -rf "$prefix"
  cp -a "$main" "$prefix"
fi
export WINEPREFIX="$prefix"
# Every server and service started here gets no stream of the caller's: a
# pipe they held would keep CTest waiting.
quiet() { "$@" </dev/null >/dev/null 2>&1; }
quiet wineserver -k || true
quiet wineserver -w || true
quiet wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
# The server saves the registry as it ends by itself, soon after its last
# client; the next one reads it.
quiet wineserver -w || true
quiet wineserver -p
quiet wine cmd /c exit || true
set +e
HUEBROOK_E2E_DPI=$dpi wine "$driver" --gtest_filter="$cases"
status=$?
set -e
quiet wineserver -k || true
exit "$status"
