# shellcheck shell=bash disable=SC2034,SC2154  # $app comes from, and $form and $owner go to, the test
# Sourced by the X-side tests of huebrook.exe, after they have started it as
# $app: `fail` ends the test and the program; `await_form` sets $form to the
# viewable window captioned exactly "Huebrook" (xdotool's name search ignores
# case, and the application window is "huebrook") and $owner to the window
# it is transient for; `await_state` waits up to 5 s for a window's map
# state; `exit_with_status` waits up to 5 s for the program to end after it
# was closed and ends the test with the program's exit status.
fail() {
  echo "$1" >&2
  kill "$app" 2>/dev/null
  exit 1
}
map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: //p'; }
await_state() {  # window, state
  for _ in $(seq 100); do
    [ "$(map_state "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  return 1
}
await_form() {
  form=""
  for _ in $(seq 200); do
    for id in $(xdotool search --name '^Huebrook$' 2>/dev/null); do
      xprop -id "$id" WM_NAME 2>/dev/null | grep -q '= "Huebrook"$' || continue
      [ "$(map_state "$id")" = IsViewable ] && form=$id
    done
    [ -n "$form" ] && break
    sleep 0.05
  done
  [ -n "$form" ] || fail "no window"
  owner=$(xprop -id "$form" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
}
exit_with_status() {  # how it was closed
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$app" 2>/dev/null && fail "still running after $1"
  wait "$app"
  local status=$?
  echo "exit status $status"
  exit "$status"
}
