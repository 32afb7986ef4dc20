#!/usr/bin/env bash
# Alt+F4 while the first field's context menu is open, typed through X as a
# keyboard types it: Alt ends the menu, and F4 with Alt still held closes the
# window; the exit status must be 0. Through X, since Wine takes the state of
# the modifiers from X again when the menu closes: Alt given by SendInput,
# which X never sees, is let go there, and the F4 after it then comes alone.
#   menu-alt-f4.sh <huebrook.exe>
set -uo pipefail
wine "$1" & app=$!
# shellcheck source-path=SCRIPTDIR source=form-window.sh
source "$(dirname "$0")/form-window.sh"
await_form
await_keyboard

# Edit1's middle: 263, 17 in the client area designed 292 pixels wide.
client_area
shown=$(count_shown)
xdotool mousemove $((x0 + 263 * width / 292)) $((y0 + 17 * width / 292)) click 3
await_menu "$shown" || fail "no menu after a right click on Edit1"
xdotool key alt+F4
exit_with_status "Alt+F4 over the field's menu"
