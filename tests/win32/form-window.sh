# shellcheck shell=bash disable=SC2034,SC2154  # $app comes from, and $form and $owner go to, the test
# Sourced by the X-side tests of huebrook.exe, after they have started it as
# $app: `fail` ends the test and the program; `await` runs a command until it
# succeeds, for up to a given number of seconds; `await_form` sets $form to
# the viewable window captioned exactly "Huebrook" (xdotool's name search
# ignores case, and the application window is "huebrook"), once the window
# manager has framed it, and $owner to the window it is transient for;
# `await_state` waits for a window's map state; `await_ours` waits until the
# X focus is on the form or its owner, and `await_keyboard` ends the test if
# it never is; `client_area` sets $x0, $y0 and $width to the form's client
# area; `await_menu` waits for a window more to be shown than `count_shown`
# counted; `exit_with_status` waits for the program to end after it was
# closed and ends the test with the program's exit status. Every wait is long: on a loaded machine Wine may take seconds.
patience=30
fail() {
  echo "$1" >&2
  kill "$app" 2>/dev/null
  exit 1
}
await() {  # seconds, command...
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}
map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: //p'; }
in_state() { [ "$(map_state "$1")" = "$2" ]; }
await_state() {  # window, state
  await "$patience" in_state "$1" "$2"
}
find_form() {
  local id
  form=""
  for id in $(xdotool search --name '^Huebrook$' 2>/dev/null); do
    xprop -id "$id" WM_NAME 2>/dev/null | grep -q '= "Huebrook"$' || continue
    in_state "$id" IsViewable || continue
    # Framed: the window manager has said how wide its frame is.
    xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= ' || continue
    form=$id
  done
  [ -n "$form" ]
}
await_form() {
  await "$patience" find_form || fail "no window"
  owner=$(xprop -id "$form" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
}
# The X focus on the form, or on its owner, which hands the keys on.
ours() {
  local focus
  focus=$(printf '0x%x' "$(xdotool getwindowfocus 2>/dev/null || echo 0)")
  [ "$((focus))" = "$((form))" ] || { [ -n "$owner" ] && [ "$((focus))" = "$((owner))" ]; }
}
await_ours() {
  await "$patience" ours
}
# The keyboard the form's, or the test ends.
await_keyboard() {
  await_ours || fail "the window manager keeps the keyboard: the X focus is on \
$(xdotool getwindowfocus getwindowname 2>/dev/null)"
}
# $x0, $y0 and $width: where the form's client area is on the screen, and
# how wide (it is designed 292 pixels wide).
client_area() {
  x0=$(xwininfo -id "$form" | sed -n 's/.*Absolute upper-left X: *//p')
  y0=$(xwininfo -id "$form" | sed -n 's/.*Absolute upper-left Y: *//p')
  width=$(xwininfo -id "$form" | sed -n 's/.*Width: *//p')
}
count_shown() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
more_shown() { [ "$(count_shown)" -gt "$1" ]; }
await_menu() {  # windows shown before
  await "$patience" more_shown "$1"
}
ended() { ! kill -0 "$app" 2>/dev/null; }
exit_with_status() {  # how it was closed
  await "$patience" ended || fail "still running after $1"
  wait "$app"
  local status=$?
  echo "exit status $status"
  exit "$status"
}
