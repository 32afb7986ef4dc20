#!/usr/bin/env bash
# What a taskbar sees of huebrook.exe under Wine. The application window is
# the program's one entry, with the application's title: on the X display,
# but one pixel with no frame, so nothing of it shows; the form has no entry
# of its own. Both show the program's icon. Minimised (system menu, real X
# keys), the application window is the one iconified X window and the form
# is withdrawn; deiconifying that entry, as a taskbar does, brings the form
# back. Alt+F4 then exits 0.
#   taskbar.sh <huebrook.exe>
set -uo pipefail
wine "$1" & app=$!
# shellcheck source-path=SCRIPTDIR source=form-window.sh
source "$(dirname "$0")/form-window.sh"
await_form
[ -n "$owner" ] || fail "the form is not marked as owned"
xprop -id "$form" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the form has a taskbar entry of its own"
# The form is shown first and its entry just after.
await_state "$owner" IsViewable || fail "the application window is not on the display"
size=$(xwininfo -id "$owner" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -sd x)
[ "$size" = 1x1 ] || fail "the application window is $size, not one pixel"
xprop -id "$owner" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0$' ||
  fail "the application window has a frame"
xprop -id "$owner" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
  fail "the application window has no taskbar entry"
# The entry and the form show the program's icon, big and small.
for id in "$owner" "$form"; do
  sizes=$(xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u)
  [ "$(wc -l <<<"$sizes")" -ge 2 ] || fail "window $id has not the icon at two sizes: $sizes"
done

activate() {
  xdotool windowactivate --sync "$form" 2>/dev/null || xdotool windowfocus --sync "$form"
  await_ours || fail "the form did not get the X focus"
}
activate
shown=$(count_shown)
xdotool key alt+space
await_menu "$shown" || fail "no system menu after Alt+Space"
xdotool key n
await_state "$form" IsUnMapped || fail "the form is still shown after Minimise"
iconic() { xprop -id "$owner" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
await "$patience" iconic || fail "no iconified entry"
xprop -id "$owner" WM_NAME | grep -q '"huebrook"' || fail "the entry is not titled huebrook"

xdotool windowmap "$owner"
await_state "$form" IsViewable || fail "the form did not come back"

activate
xdotool key alt+F4
exit_with_status "Alt+F4"
