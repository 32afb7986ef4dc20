#!/usr/bin/env bash
# The Windows program: installs what its build and tests need, cross-builds
# it with mingw-w64, makes a fresh 32-bit Wine prefix in the build folder,
# runs every test under Wine on a private display (the toolkit and behaviour
# tests, the Win32 conformance suite, the end-to-end tests of huebrook.exe),
# then prints the benchmark figures.
#   bash scripts/test-win32.sh [tests|bench]     (default: both)
# The tests that show a window or send input share the display and the
# prefix and run one at a time (the resource lock wine_session); the others
# run beside them, HUEBROOK_JOBS at once (default: the cores there are).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
part=${1:-all}
case "$part" in
  all | tests | bench) ;;
  *) echo "test-win32: no part '$part' (tests or bench)" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh build desktop windows

echo "== build: win32"
cmake --preset win32 >/dev/null
cmake --build --preset win32

if [ "$part" != bench ]; then
  echo "== Wine prefix"
  rm -rf build/win32/prefix build/win32/prefix-dpi

  echo "== test: win32, under Wine"
  bash scripts/with-display.sh bash scripts/wine-session.sh \
    ctest --preset win32 -j "${HUEBROOK_JOBS:-$(nproc)}"
  # What the random-use soak played on the native controls, from the tests' own output.
  grep -h -A1 '^soak: on the ' build/win32/Testing/Temporary/LastTest.log | grep -v '^--' || true
  # Every test says what it needs (tests/CMakeLists.txt). Asked only now: the
  # tests are listed by running their programs under Wine, which before the
  # run would make the prefix without what scripts/wine-session.sh puts in it.
  unlabelled=$(ctest --preset win32 -N -LE '^(unit|desktop|wine)$' | sed -n 's/^ *Test *#[0-9]*: //p')
  if [ -n "$unlabelled" ]; then
    echo "test-win32: tests without a label unit, desktop or wine:" >&2
    echo "$unlabelled" >&2
    exit 1
  fi
fi

if [ "$part" != tests ]; then
  echo "== benchmark: win32"
  bash scripts/with-display.sh bash scripts/wine-session.sh bash bench/win32/bench.sh
fi

echo "== scripts/test-win32.sh $part took $(( $(date +%s) - start )) s"
