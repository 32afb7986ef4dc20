#!/usr/bin/env bash
# Runs a command in a headless KWin session, as Plasma runs it, with a
# private session bus. Everything started here is stopped when the command
# ends; its exit status is the command's.
#   bash scripts/with-kwin.sh wayland|x11 [--copy PATH]... [--prefix PATH] -- <command> [args...]
# wayland: kwin_wayland on a virtual output, with Xwayland; the command
#          finds WAYLAND_DISPLAY and DISPLAY set, screenshots through
#          org.kde.KWin.ScreenShot2 and the fake input protocol allowed.
# x11:     kwin_x11 on Xvfb; DISPLAY set.
# Both: a 1280x800 screen; XDG_CURRENT_DESKTOP=KDE and KDE_SESSION_VERSION=5,
# as Plasma sets them; KWIN_LOG names the file KWin writes its output to,
# where the prints of a KWin script land.
# See scripts/private-session.sh for the private folder and the user.
# Functions here are called through trap and wait_for.
# shellcheck disable=SC2317
set -euo pipefail

if [ "${1:-}" = --session ]; then
  shift
  mode=$1
  shift
  # shellcheck source=scripts/private-session.sh
  source "$HOME/private-session.sh"
  stop_at_exit

  export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE KDE_SESSION_VERSION=5 \
    KDE_FULL_SESSION=true KWIN_LOG="$HOME/kwin.log"
  kwin_answers() {
    dbus-send --session --print-reply --dest=org.kde.KWin /KWin \
      org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
  }
  if [ "$mode" = wayland ]; then
    export XDG_SESSION_TYPE=wayland
    # The installed binary carries a file capability, which a container
    # without that capability cannot exec; a plain copy runs.
    cp /usr/bin/kwin_wayland "$HOME/kwin_wayland"
    # A script's print() is a debug message of KWin's scripting category.
    QT_LOGGING_RULES="kwin_scripting.debug=true" \
      KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
      "$HOME/kwin_wayland" --virtual --xwayland --no-lockscreen --socket wayland-kwin \
      --width 1280 --height 800 >"$KWIN_LOG" 2>&1 &
    pids+=($!)
    kwin=$!
    xwayland() { pgrep -P "$kwin" -x Xwayland; }
    ready() { [ -S "$XDG_RUNTIME_DIR/wayland-kwin" ] && kwin_answers && xwayland >/dev/null; }
    wait_for 60 ready ||
      { echo "with-kwin: kwin_wayland did not start:" "$(cat "$KWIN_LOG")" >&2; exit 1; }
    export WAYLAND_DISPLAY=wayland-kwin
    DISPLAY=$(tr '\0' '\n' <"/proc/$(xwayland | head -n 1)/cmdline" | grep -m 1 '^:[0-9]')
    export DISPLAY
  elif [ "$mode" = x11 ]; then
    export XDG_SESSION_TYPE=x11
    # -noreset: a server whose last client (xdpyinfo, just below) leaves
    # resets itself and refuses connections meanwhile, KWin's among them.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$HOME/display" \
      >"$HOME/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for 30 test -s "$HOME/display" ||
      { echo "with-kwin: Xvfb did not start:" "$(cat "$HOME/xvfb.log")" >&2; exit 1; }
    DISPLAY=":$(tr -dc 0-9 <"$HOME/display")"
    export DISPLAY
    wait_for 30 xdpyinfo >/dev/null 2>&1
    # Without these in the bus's environment, kglobalaccel (started on
    # demand) aborts, KWin waits 4 s for it and no shortcut works.
    dbus-update-activation-environment DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
      KDE_SESSION_VERSION KDE_FULL_SESSION
    QT_LOGGING_RULES="kwin_scripting.debug=true" kwin_x11 --replace >"$KWIN_LOG" 2>&1 &
    pids+=($!)
    ready() {
      kwin_answers && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    wait_for 60 ready ||
      { echo "with-kwin: kwin_x11 did not start:" "$(cat "$KWIN_LOG")" >&2; exit 1; }
    # KWin's shortcuts (Alt+F4) live in kglobalaccel, which KWin starts.
    accel() {
      dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.kde.kglobalaccel | grep -q true
    }
    wait_for 30 accel || { echo "with-kwin: kglobalaccel did not start" >&2; exit 1; }
    # On a new server the first synthetic key chord can be lost: one key
    # that nothing is bound to goes first.
    xdotool key --clearmodifiers shift >/dev/null 2>&1 || true
  else
    echo "with-kwin: unknown session $mode (wayland or x11)" >&2
    exit 2
  fi

  set +e
  "$@"
  status=$?
  set -e
  exit "$status"
fi

mode=${1:-}
case "$mode" in
  wayland | x11) shift ;;
  *) echo "usage: with-kwin.sh wayland|x11 [--copy PATH]... [--prefix PATH] -- command [args...]" >&2
     exit 2 ;;
esac
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  options+=("$1")
  shift
done
[ "${1:-}" = -- ] && shift
# shellcheck source=scripts/private-session.sh
source "$(dirname "$0")/private-session.sh"
# Global shortcuts, the accessibility bus through which the tests read
# widgets, and settings for GTK programs. The session is told its mode
# before the command.
private_session kwin "$(cd "$(dirname "$0")" && pwd)/$(basename "$0")" \
  "org.kde.kglobalaccel org.a11y.Bus ca.desrt.dconf" "${options[@]}" -- "$mode" "$@"
