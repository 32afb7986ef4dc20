#!/usr/bin/env bash
# Runs a command on a private X display with a window manager and a private
# session bus: Xvfb, openbox, dbus-run-session. Everything started here is
# stopped when the command ends; its exit status is the command's.
#   bash scripts/with-display.sh <command> [args...]
# WITH_DISPLAY_SCREEN sets the screen's size and depth (1024x768x24), say for
# a desktop at a scale factor, whose screens are larger.
set -euo pipefail

# A private runtime folder, as a desktop session has, for what the programs
# keep there.
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
cleanup() {
  if [ -n "${wm:-}" ]; then kill "$wm" 2>/dev/null || true; fi
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# Xvfb takes a free display number itself and writes it out once it listens:
# two runs that start together never share a display, as they could when
# each picked the first number without a lock file.
# -noreset: a server whose last client leaves resets itself, and refuses
# connections meanwhile; the first clients here come and go.
Xvfb -displayfd 3 -screen 0 "${WITH_DISPLAY_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
  3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 600); do
  [ -s "$runtime/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
[ -s "$runtime/display" ] || { echo "with-display: Xvfb did not start" >&2; exit 1; }
display=":$(tr -dc 0-9 <"$runtime/display")"

export DISPLAY="$display"
answered=""
for _ in $(seq 600); do
  if xdpyinfo >/dev/null 2>&1; then
    answered=yes
    break
  fi
  sleep 0.05
done
[ -n "$answered" ] || { echo "with-display: Xvfb did not start on $display" >&2; exit 1; }

# The window manager is ready once it has claimed the screen; on a loaded
# machine that can take seconds, and without it nothing gets the focus.
# Under heavy load openbox now and then fails to open a display that has
# just answered xdpyinfo; it is then started again.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for attempt in 1 2 3; do
  openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 600); do
    wm_ready && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  wm_ready && break
  echo "with-display: openbox did not start on $display (attempt $attempt):" \
    "$(cat "$runtime/openbox.log")" >&2
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  sleep 0.5
done
wm_ready || exit 1

# On a new server the first synthetic key chord can be lost: a first Alt+F4
# then reaches neither the window manager nor the window, while a second one
# closes the window. One key that nothing is bound to goes first.
xdotool key --clearmodifiers shift >/dev/null 2>&1 || true

# The programs show English, the language the tests read, unless a test
# starts one under a language of its own.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

# A session bus that starts only the services the tests use (accessibility,
# dconf, ibus): on a machine with a whole desktop installed, a program on a
# named desktop would otherwise start the real desktop portal and the
# services behind it, which outlive the test and leave a mount in the
# runtime folder. A test that needs a portal brings a stand-in.
services=()
for service in org.a11y.Bus ca.desrt.dconf org.freedesktop.IBus org.freedesktop.portal.IBus; do
  [ ! -f "/usr/share/dbus-1/services/$service.service" ] || services+=("$service")
done
# shellcheck source-path=SCRIPTDIR source=session-bus.sh
source "$(dirname "$0")/session-bus.sh"
session_bus "$runtime" "${services[@]}"

set +e
dbus-run-session --config-file="$runtime/session-bus.conf" -- "$@"
status=$?
set -e
exit "$status"
