#!/usr/bin/env bash
# Closes huebrook.exe with the close button the window manager draws on its
# frame: a real X click, which the window manager turns into a close request
# and Wine into WM_SYSCOMMAND SC_CLOSE. The exit status must be 0.
#   close-button.sh <huebrook.exe>
set -uo pipefail
wine "$1" & app=$!
# shellcheck source-path=SCRIPTDIR source=form-window.sh
source "$(dirname "$0")/form-window.sh"
await_form
x=$(xwininfo -id "$form" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(xwininfo -id "$form" | sed -n 's/.*Absolute upper-left Y: *//p')
w=$(xwininfo -id "$form" | sed -n 's/.*Width: *//p')
read -r _ r t _ < <(xprop -id "$form" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
# openbox's default layout puts the close button last in the title bar, a
# title-bar height wide.
cx=$((x + w + r - t / 2 - 1))
cy=$((y - t / 2))
xdotool mousemove "$cx" "$cy" click 1
exit_with_status "a click on the close button at $cx,$cy"
