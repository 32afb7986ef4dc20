# shellcheck shell=bash
# Sourced by the tests that run the driver in a copy of the test prefix with
# a server of its own, started under a setting that Wine reads only as its
# server starts (dpi.sh, language.sh); run them inside scripts/wine-session.sh.
# `use_prefix_copy PATH` makes PATH a copy of the test prefix unless it is
# one already, points WINEPREFIX at it and stops the copy's server, so that
# the next one starts afresh. `run_driver VARIABLE=VALUE DRIVER CASES` then
# starts that server, runs DRIVER's CASES (a gtest filter) with VARIABLE set,
# stops the server and ends the test with the driver's exit status.
# Every server and service started here gets no stream of the caller's: a
# pipe they held would keep CTest waiting.
quiet() { "$@" </dev/null >/dev/null 2>&1; }
use_prefix_copy() {  # path
  local main="${WINEPREFIX:?run it inside scripts/wine-session.sh}"
  if [ ! -f "$1/system.reg" ]; then
    rm -rf "$1"
    cp -a "$main" "$1"
  fi
  export WINEPREFIX="$1"
  quiet wineserver -k || true
  quiet wineserver -w || true
}
run_driver() {  # VARIABLE=VALUE driver cases
  quiet wineserver -p
  quiet wine cmd /c exit || true
  set +e
  env "$1" wine "$2" --gtest_filter="$3"
  local status=$?
  set -e
  quiet wineserver -k || true
  exit "$status"
}
