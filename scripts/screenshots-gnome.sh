#!/usr/bin/env bash
# Saves the Linux window on a headless GNOME Shell beside a GNOME (GTK 4,
# libadwaita) window, in the light and in the dark style, as
# docs/gnome-light.png and docs/gnome-dark.png. The program runs from an
# install into a private prefix, as a package's would.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh qt desktop gnome
cmake --preset default >/dev/null
cmake --build --preset default
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build/default --prefix "$prefix/prefix" >/dev/null
# The pictures are made in the session's private folder, which is removed
# with it: they come out as an archive on file descriptor 3, and everything
# the session prints goes to standard error.
{ bash scripts/with-gnome.sh --prefix "$prefix/prefix" --copy tests/e2e -- bash -c \
    'mkdir shots && /usr/bin/python3 e2e/desktops/gnome_screenshots.py --output shots &&
     tar -C shots -cf - gnome-light.png gnome-dark.png >&3' 3>&1 1>&2; } | tar --no-same-owner -xf - -C docs
echo "Saved docs/gnome-light.png and docs/gnome-dark.png"
