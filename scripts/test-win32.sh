#!/usr/bin/env bash
# The Windows program: installs what its build and tests need, cross-builds
# it with mingw-w64, makes a fresh 32-bit Wine prefix in the build folder,
# runs every test under Wine on a private display (the toolkit and behaviour
# tests, the Win32 conformance suite, the end-to-end tests of huebrook.exe),
# then prints the benchmark figures.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
packages=(
  cmake ninja-build git
  mingw-w64 g++-mingw-w64-i686-posix googletest
  wine wine32 fonts-wine
  xvfb openbox x11-utils xdotool dbus imagemagick libutfcpp-dev
)
missing=()
for package in "${packages[@]}"; do
  # wine32 is an i386 package; the others are the machine's own.
  query="$package"
  [ "$package" = wine32 ] && query="wine32:i386"
  dpkg-query -W -f='${Status}' "$query" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -qq
  wine32=()
  rest=()
  for package in "${missing[@]}"; do
    if [ "$package" = wine32 ]; then wine32+=(wine32:i386); else rest+=("$package"); fi
  done
  # With recommends: Wine renders text and talks to X through them.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${rest[@]}" "${wine32[@]}" >/dev/null
fi

echo "== build: win32"
cmake --preset win32 >/dev/null
cmake --build --preset win32

echo "== Wine prefix"
rm -rf build/win32/prefix

echo "== test: win32, under Wine"
bash scripts/with-display.sh bash scripts/wine-session.sh ctest --preset win32

echo "== benchmark: win32"
bash scripts/with-display.sh bash scripts/wine-session.sh bash bench/win32/bench.sh

echo "== scripts/test-win32.sh took $(( $(date +%s) - start )) s"
