#!/usr/bin/env bash
# The driver's language case under another user language. Wine takes the
# UI language from LANG when its server starts, so it runs in a copy of the
# test prefix with its own server started under that LANG, and the other
# tests keep theirs.
#   bash language.sh <LANG> <language> <e2e_win32.exe> <prefix copy>
set -euo pipefail
lang=$1 language=$2 driver=$3 prefix=$4
main="${WINEPREFIX:?run it inside scripts/wine-session.sh}"
if [ ! -f "$prefix/system.reg" ]; then
  rm -rf "$prefix"
  cp -a "$main" "$prefix"
fi
export WINEPREFIX="$prefix" LANG="$lang"
unset LANGUAGE LC_ALL LC_MESSAGES
# Every server and service started here gets no stream of the caller's: a
# pipe they held would keep CTest waiting.
quiet() { "$@" </dev/null >/dev/null 2>&1; }
quiet wineserver -k || true
quiet wineserver -w || true
quiet wineserver -p
quiet wine cmd /c exit || true
set +e
HUEBROOK_E2E_LANGUAGE=$language wine "$driver" --gtest_filter='Languages.*'
status=$?
set -e
quiet wineserver -k || true
exit "$status"
