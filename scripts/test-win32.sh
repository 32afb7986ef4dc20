#!/usr/bin/env bash
# The Windows program: installs what its build and tests need, cross-builds
# it with mingw-w64, makes a fresh 32-bit Wine prefix in the build folder,
# runs every test under Wine on a private display (the toolkit and behaviour
# tests, the Win32 conformance suite, the end-to-end tests of huebrook.exe),
# then prints the benchmark figures.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

bash scripts/install-deps.sh build desktop windows

echo "== build: win32"
cmake --preset win32 >/dev/null
cmake --build --preset win32

echo "== Wine prefix"
rm -rf build/win32/prefix build/win32/prefix-dpi

echo "== test: win32, under Wine"
bash scripts/with-display.sh bash scripts/wine-session.sh ctest --preset win32
# What the random-use soak played on the native controls, from the tests' own output.
grep -h -A1 '^soak: on the ' build/win32/Testing/Temporary/LastTest.log | grep -v '^--' || true

echo "== benchmark: win32"
bash scripts/with-display.sh bash scripts/wine-session.sh bash bench/win32/bench.sh

echo "== scripts/test-win32.sh took $(( $(date +%s) - start )) s"
