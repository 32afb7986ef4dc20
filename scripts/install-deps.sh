#!/usr/bin/env bash
# Installs the Debian packages a part of the work needs, when missing.
#   bash scripts/install-deps.sh [build] [qt] [desktop]   (no argument: all)
# build:   compilers, CMake, GoogleTest, Google Benchmark, utfcpp
# qt:      Qt 6 Widgets with its X11 platform plugin, and the IPA Gothic fonts
# desktop: what the end-to-end tests drive and read the window with: Xvfb,
#          openbox, xdotool, xprop/xwininfo, ImageMagick, xclip, a session
#          bus, AT-SPI with Python bindings, Xlib headers for a benchmark
set -euo pipefail

declare -A groups=(
  [build]="g++ cmake ninja-build git clang-format libgtest-dev libgmock-dev libbenchmark-dev libutfcpp-dev"
  [qt]="qt6-base-dev qt6-qpa-plugins fonts-ipafont-gothic"
  [desktop]="xvfb openbox xdotool x11-utils imagemagick xclip dbus at-spi2-core python3-pyatspi python3-gi libx11-dev"
)
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(build qt desktop)

missing=()
for group in "${wanted[@]}"; do
  [ -n "${groups[$group]:-}" ] || { echo "install-deps: no group '$group'" >&2; exit 2; }
  for package in ${groups[$group]}; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
