#!/usr/bin/env bash
# Builds huebrook.exe and runs it under Wine for a look. On a desktop it
# uses your display and the build's Wine prefix; with no display it runs on a
# private Xvfb display and saves a screenshot instead.
#   bash scripts/run-win32.sh            # run until the window is closed
#   bash scripts/run-win32.sh shot.png   # (no display) screenshot after 3 s
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build desktop windows
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target huebrook_program
exe="$PWD/build/win32/app/huebrook.exe"

if [ -n "${DISPLAY:-}" ]; then
  exec bash scripts/wine-session.sh wine "$exe"
fi
shot="$(realpath -m "${1:-build/win32/huebrook.png}")"
bash scripts/with-display.sh bash scripts/wine-session.sh bash -c '
  wine "$1" & app=$!
  sleep 3
  import -window root "$2"
  kill "$app" 2>/dev/null || true
' _ "$exe" "$shot"
echo "screenshot: $shot"
