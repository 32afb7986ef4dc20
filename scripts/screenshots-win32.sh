#!/usr/bin/env bash
# Remakes docs/win32-start.png and docs/win32-mixed.png: huebrook.exe under
# Wine with openbox on a private display, at start and after mixing
# 255, 128, 0 by typing into the fields (real X key events, by xdotool);
# docs/win32-mixed-144.png, mixed the same at 150 % (144 dpi), in a copy
# of the prefix set to that resolution; and docs/win32-high-contrast.png, the
# mixed window before and after a high-contrast black scheme is switched on
# while it is open (Wine keeps system colours per process, so the window is
# built by tests/win32/SchemeSwitchShow.cpp, which switches them in its own).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target huebrook_program scheme_switch_show
mkdir -p docs

# shots <prefix> <picture at start, or ""> <picture mixed>
shots() {
  WINEPREFIX="$1" bash scripts/with-display.sh bash scripts/wine-session.sh bash -c '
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
  [ -z "$1" ] || shoot "$1"
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  sleep 0.5
  xdotool key --delay 80 Tab
  xdotool type --delay 80 255
  xdotool key --delay 80 Tab Tab
  xdotool type --delay 80 128
  sleep 1
  shoot "$2"
  xdotool key alt+F4
  wait "$app"
' _ "$2" "$3"
}

main="$PWD/build/win32/prefix"
shots "$main" docs/win32-start.png docs/win32-mixed.png

# The scheme switch: the program makes <folder>/<name>.ready when its window
# is painted and waits for <folder>/<name>.done.
hold=$(mktemp -d)
WINEPREFIX="$main" bash scripts/with-display.sh bash scripts/wine-session.sh bash -c '
  set -euo pipefail
  hold=$1
  wine build/win32/tests/win32/scheme_switch_show.exe "$(winepath -w "$hold")" & app=$!
  for name in light dark; do
    for _ in $(seq 300); do
      [ -e "$hold/$name.ready" ] && break
      kill -0 "$app" 2>/dev/null || { echo "the window ended early" >&2; exit 1; }
      sleep 0.1
    done
    [ -e "$hold/$name.ready" ] || { echo "no $name window" >&2; exit 1; }
    wid=$(xdotool search --name "^Huebrook\$" | while read -r id; do
      [ "$(xwininfo -id "$id" | sed -n "s/.*Width: //p")" -gt 1 ] && echo "$id"; done | head -n 1)
    x=$(xwininfo -id "$wid" | sed -n "s/.*Absolute upper-left X: *//p")
    y=$(xwininfo -id "$wid" | sed -n "s/.*Absolute upper-left Y: *//p")
    w=$(xwininfo -id "$wid" | sed -n "s/.*Width: *//p")
    h=$(xwininfo -id "$wid" | sed -n "s/.*Height: *//p")
    read -r l r t b < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed "s/.*= //; s/,//g")
    import -window root -crop "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))" +repage \
      "$hold/$name.png"
    touch "$hold/$name.done"
  done
  wait "$app"
' _ "$hold"
convert "$hold/light.png" -size 12x1 xc:none "$hold/dark.png" -background none +append \
  docs/win32-high-contrast.png
rm -rf "$hold"

scaled="$PWD/build/win32/prefix-dpi"
if [ ! -f "$scaled/system.reg" ]; then
  rm -rf "$scaled"
  cp -a "$main" "$scaled"
fi
WINEPREFIX="$scaled" WINEARCH=win32 WINEDEBUG=-all bash -c '
  wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 144 /f
  wineserver -w' </dev/null >/dev/null 2>&1
shots "$scaled" "" docs/win32-mixed-144.png
echo "docs/win32-start.png docs/win32-mixed.png docs/win32-high-contrast.png docs/win32-mixed-144.png"
