#!/usr/bin/env bash
# Installs the Debian packages a part of the work needs, when missing.
#   bash scripts/install-deps.sh [build] [lint] [fuzz] [qt] [desktop] [wayland] [im] [windows] [package]
#   (none: all)
# build:   compilers, CMake, GoogleTest, Google Benchmark, utfcpp, Valgrind,
#          and ccache, which scripts/test.sh compiles through
# lint:    shellcheck and pyflakes3, for the shell and Python scripts
# fuzz:    clang and its runtimes: libFuzzer and the sanitizers
# qt:      Qt 6 Widgets with its X11 platform plugin, the IPA Gothic fonts,
#          and rsvg-convert, which renders the desktop icons
# desktop: what the end-to-end tests drive and read windows with: Xvfb,
#          openbox, xdotool, xprop/xwininfo, ImageMagick, xclip, a session
#          bus, AT-SPI with Python bindings, Xlib headers for a benchmark,
#          and Qt's GTK and qt6ct platform themes, whose palettes the look
#          tests take
# wayland: Qt's Wayland platform plugin, and the headless compositor the
#          Wayland end-to-end test runs it on, with its keyboard (wtype) and
#          screenshots (grim)
# im:      a real input method for the end-to-end test: ibus with anthy
# windows: the i386 architecture, mingw-w64 for i686 (both threads flavours:
#          posix for the tests, win32 for huebrook.exe), GoogleTest's sources,
#          and 32-bit Wine with its fonts (with their recommended packages,
#          through which Wine renders text and talks to X); msitools' wixl,
#          which builds the installer, and msiinfo, which reads it; and the
#          IPA Gothic fonts, whose IPAGothic Wine puts in place of the window's
#          Japanese gothic, so the Windows program looks the same whichever
#          script installed it
# package: what makes and checks the .deb (dpkg-shlibdeps, the desktop entry,
#          AppStream and Debian policy validators) and debootstrap, which
#          makes the fresh Debian system scripts/test-package.sh installs it in
set -euo pipefail

declare -A groups=(
  [build]="g++ cmake ninja-build git clang-format libgtest-dev libgmock-dev libbenchmark-dev libutfcpp-dev valgrind ccache"
  [lint]="shellcheck pyflakes3"
  [fuzz]="clang libclang-rt-dev"
  [qt]="qt6-base-dev qt6-qpa-plugins fonts-ipafont-gothic librsvg2-bin"
  [desktop]="xvfb openbox xdotool x11-utils imagemagick xclip dbus at-spi2-core python3-pyatspi python3-gi libx11-dev qt6-gtk-platformtheme qt6ct"
  [wayland]="qt6-wayland sway wtype grim"
  [im]="ibus ibus-anthy"
  [windows]="mingw-w64 g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32 googletest wine wine32:i386 fonts-wine wixl msitools fonts-ipafont-gothic"
  [package]="dpkg-dev desktop-file-utils appstream lintian debootstrap"
)
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(build lint fuzz qt desktop wayland im windows package)

missing=()
recommends=()
for group in "${wanted[@]}"; do
  [ -n "${groups[$group]:-}" ] || { echo "install-deps: no group '$group'" >&2; exit 2; }
  for package in ${groups[$group]}; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' && continue
    if [ "$group" = windows ]; then recommends+=("$package"); else missing+=("$package"); fi
  done
done
[ ${#missing[@]} -eq 0 ] && [ ${#recommends[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]} ${recommends[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#recommends[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
# Another install may hold dpkg's lock (parallel builds, a desktop's updater):
# wait for it rather than fail.
apt=(apt-get -o DPkg::Lock::Timeout=900)
$sudo "${apt[@]}" update -qq
if [ ${#missing[@]} -gt 0 ]; then
  $sudo "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#recommends[@]} -gt 0 ]; then
  $sudo "${apt[@]}" install -y -qq "${recommends[@]}" >/dev/null
fi
