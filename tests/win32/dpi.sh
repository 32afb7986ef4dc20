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
# shellcheck source-path=SCRIPTDIR source=prefix-copy.sh
source "$(dirname "$0")/prefix-copy.sh"
use_prefix_copy "$prefix"
quiet wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
# The server saves the registry as it ends by itself, soon after its last
# client; the next one reads it.
quiet wineserver -w || true
run_driver HUEBROOK_E2E_DPI="$dpi" "$driver" "$cases"
