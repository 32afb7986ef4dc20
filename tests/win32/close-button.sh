#!/usr/bin/env bash
# Closes huebrook.exe with the close button the window manager draws on its
# frame: a real X click, which the window manager turns into a close request
# and Wine into WM_SYSCOMMAND SC_CLOSE. The exit status must be 0.
#   close-button.sh <huebrook.exe>
set -uo pipefail
wine "$1" & app=$!
wid=""
for _ in $(seq 200); do
  for id in $(xdotool search --name '^Huebrook$' 2>/dev/null); do
    xprop -id "$id" WM_NAME 2>/dev/null | grep -q '= "Huebrook"$' || continue
    state=$(xwininfo -id "$id" 2>/dev/null | sed -n 's/.*Map State: //p')
    [ "$state" = IsViewable ] && wid=$id
  done
  [ -n "$wid" ] && break
  sleep 0.05
done
if [ -z "$wid" ]; then
  echo "no window" >&2
  kill "$app"
  exit 1
fi
sleep 0.5
x=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
w=$(xwininfo -id "$wid" | sed -n 's/.*Width: *//p')
read -r l r t b < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
# openbox's default layout puts the close button last in the title bar, a
# title-bar height wide.
cx=$((x + w + r - t / 2 - 1))
cy=$((y - t / 2))
xdotool mousemove "$cx" "$cy" click 1
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$app" 2>/dev/null; then
  echo "still running after a click on the close button at $cx,$cy" >&2
  kill "$app"
  exit 1
fi
wait "$app"
status=$?
echo "exit status $status"
exit "$status"
