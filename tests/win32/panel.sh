#!/usr/bin/env bash
# Runs a command with a panel along the top of the screen: a plain X window
# that declares a strut of 150 pixels, as a desktop's panel does, which the
# window manager takes from the work area. Run it inside
# scripts/with-display.sh.
#   bash panel.sh <command> [args...]
set -euo pipefail
width=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x.*/\1/p')
before=$(xprop -root _NET_WORKAREA)
xmessage -name huebrookpanel -geometry "${width}x150+0+0" panel 2>/dev/null &
panel=$!
trap 'kill "$panel" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --classname huebrookpanel 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "panel.sh: the panel did not show" >&2; exit 1; }
# left, right, top, bottom, then where along each edge it lies.
xprop -id "$window" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL \
  "0,0,150,0,0,0,0,0,0,$((width - 1)),0,0"
for _ in $(seq 200); do
  [ "$(xprop -root _NET_WORKAREA)" != "$before" ] && break
  sleep 0.05
done
[ "$(xprop -root _NET_WORKAREA)" != "$before" ] ||
  { echo "panel.sh: the work area kept the panel" >&2; exit 1; }
"$@"
