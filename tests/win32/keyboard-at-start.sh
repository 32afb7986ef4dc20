#!/usr/bin/env bash
# huebrook.exe takes the keyboard when it starts: with no click and no
# activation from outside, the window manager gives one of its windows the X
# focus, and keys typed through X reach it. End takes ScrollBar1 to 255 (the
# swatch turns red), Tab and "128" replace Edit1's number (128, 0, 0),
# Shift+Tab and Left step ScrollBar1 back to 127; Alt+F4 then exits 0.
#   keyboard-at-start.sh <huebrook.exe>
set -uo pipefail
wine "$1" & app=$!
# shellcheck source-path=SCRIPTDIR source=form-window.sh
source "$(dirname "$0")/form-window.sh"
await_form

await_keyboard

# The swatch's colour on the screen. The client area is designed 292 pixels
# wide; the swatch's middle is at 55, 90 in that design.
client_area
sx=$((x0 + 55 * width / 292))
sy=$((y0 + 90 * width / 292))
swatch() {
  import -window root -crop "1x1+$sx+$sy" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tail -1
}
swatch_is() { [ "$(swatch)" = "$1" ]; }
await_swatch() {  # colour, what was typed
  await "$patience" swatch_is "$1" || fail "after $2 the swatch is $(swatch), not $1"
}

xdotool key End
await_swatch "#FF0000" "End"
xdotool key Tab
xdotool type --delay 50 128
await_swatch "#800000" "Tab and 128"
xdotool key shift+Tab Left
await_swatch "#7F0000" "Shift+Tab and Left"

xdotool key alt+F4
exit_with_status "Alt+F4"
