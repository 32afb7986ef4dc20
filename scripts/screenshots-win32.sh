#!/usr/bin/env bash
# Remakes docs/win32-start.png and docs/win32-mixed.png: huebrook.exe under
# Wine with openbox on a private display, at start and after mixing
# 255, 128, 0 by typing into the fields (real X key events, by xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target huebrook
mkdir -p docs
bash scripts/with-display.sh bash scripts/wine-session.sh bash -c '
  set -euo pipefail
  wine build/win32/app/huebrook.exe & app=$!
  wid=""
  for _ in $(seq 100); do
    for id in $(xdotool search --name "^Huebrook\$" 2>/dev/null); do
      [ "$(xwininfo -id "$id" | sed -n "s/.*Width: //p")" -gt 1 ] && wid=$id
    done
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "no window" >&2; exit 1; }
  sleep 1
  shoot() {
    # The frame the window manager put around the window, from the root.
    local x y w h l r t b
    x=$(xwininfo -id "$wid" | sed -n "s/.*Absolute upper-left X: *//p")
    y=$(xwininfo -id "$wid" | sed -n "s/.*Absolute upper-left Y: *//p")
    w=$(xwininfo -id "$wid" | sed -n "s/.*Width: *//p")
    h=$(xwininfo -id "$wid" | sed -n "s/.*Height: *//p")
    read -r l r t b < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed "s/.*= //; s/,//g")
    import -window root -crop "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))" +repage "$1"
  }
  shoot docs/win32-start.png
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  sleep 0.5
  xdotool key --delay 80 Tab
  xdotool type --delay 80 255
  xdotool key --delay 80 Tab Tab
  xdotool type --delay 80 128
  sleep 1
  shoot docs/win32-mixed.png
  xdotool key alt+F4
  wait "$app"
'
echo "docs/win32-start.png docs/win32-mixed.png"
