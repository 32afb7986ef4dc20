#!/usr/bin/env bash
# Installs the Debian packages a part of the work needs, when missing.
#   bash scripts/install-deps.sh [build] [lint] [fuzz] [qt] [desktop] [wayland] [gnome] [kde]
#                                [im] [windows] [package]
#   (none: all)
# build:   compilers, CMake, GoogleTest, Google Benchmark, utfcpp, Valgrind,
#          ccache, which scripts/test.sh compiles through, gettext and polib,
#          which build the program's catalogue in, and AppStream's rules for
#          gettext, which merge it into the metainfo
# lint:    shellcheck and pyflakes3, for the shell and Python scripts
# fuzz:    clang and its runtimes: libFuzzer and the sanitizers
# qt:      Qt 6 Widgets with its X11 platform plugin, Xlib's headers and
#          libxcb (the window's place on X11), the IPA Gothic fonts, and
#          rsvg-convert, which renders the desktop icons
# desktop: what the end-to-end tests drive and read windows with: Xvfb,
#          openbox, xdotool, xprop/xwininfo/xmessage, xrdb, ImageMagick, xclip, a session
#          bus, AT-SPI with Python bindings, Xlib headers for a benchmark,
#          and Qt's GTK and qt6ct platform themes, whose palettes the look
#          tests take; Qt's own translations and the German and Arabic
#          locales, which the language tests start the programs under;
#          python3-dbusmock, which stands in for the desktop portal that
#          tells a light or dark preference
# wayland: Qt's Wayland platform plugin, and the headless compositor the
#          Wayland end-to-end test runs it on, with its keyboard (wtype) and
#          screenshots (grim)
# gnome:   GNOME Shell and mutter with Xwayland, which the GNOME end-to-end
#          test runs headless, python-dbusmock for the logind it asks for,
#          settings (dconf), gdbus, GdkPixbuf, which reads its screenshots,
#          and libadwaita, whose window stands beside it in docs/gnome-*.png
# kde:     KWin for Wayland and for X11 with Breeze, which the KDE end-to-end
#          tests run headless, and the Wayland client library and Plasma's
#          protocols, against which the tests' fake input client is built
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
  [build]="g++ cmake ninja-build git clang-format libgtest-dev libgmock-dev libbenchmark-dev libutfcpp-dev valgrind ccache gettext python3-polib appstream"
  [lint]="shellcheck pyflakes3"
  [fuzz]="clang libclang-rt-dev"
  [qt]="qt6-base-dev qt6-qpa-plugins libx11-dev libxcb1-dev pkgconf fonts-ipafont-gothic librsvg2-bin"
  [desktop]="xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick xclip dbus at-spi2-core python3-pyatspi python3-gi libx11-dev qt6-gtk-platformtheme qt6ct qt6-translations-l10n locales python3-dbusmock"
  [wayland]="qt6-wayland sway wtype grim"
  [gnome]="gnome-shell mutter xwayland python3-dbusmock dconf-gsettings-backend libglib2.0-bin gir1.2-gdkpixbuf-2.0 gir1.2-adw-1"
  [kde]="kwin-wayland kwin-x11 kwin-addons breeze xwayland plasma-wayland-protocols libwayland-dev"
  [im]="ibus ibus-anthy"
  [windows]="mingw-w64 g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32 googletest wine wine32:i386 fonts-wine wixl msitools fonts-ipafont-gothic"
  [package]="dpkg-dev desktop-file-utils appstream lintian debootstrap"
)
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(build lint fuzz qt desktop wayland gnome kde im windows package)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# The locales the language tests start the programs under, made where
# missing (a fresh system has only C.UTF-8).
make_locales() {
  local name
  for name in de_DE ar_EG; do
    locale -a 2>/dev/null | grep -qx "$name.utf8" && continue
    $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
  done
}

missing=()
recommends=()
for group in "${wanted[@]}"; do
  [ -n "${groups[$group]:-}" ] || { echo "install-deps: no group '$group'" >&2; exit 2; }
  for package in ${groups[$group]}; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' && continue
    if [ "$group" = windows ]; then recommends+=("$package"); else missing+=("$package"); fi
  done
done
if [ ${#missing[@]} -eq 0 ] && [ ${#recommends[@]} -eq 0 ]; then
  [[ " ${wanted[*]} " != *" desktop "* ]] || make_locales
  exit 0
fi

echo "Installing: ${missing[*]} ${recommends[*]}"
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
[[ " ${wanted[*]} " != *" desktop "* ]] || make_locales
