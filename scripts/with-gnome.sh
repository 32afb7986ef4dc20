#!/usr/bin/env bash
# Runs a command in a headless GNOME Shell session (Wayland, with Xwayland)
# with a private session bus, and a private system bus on which a mocked
# logind stands in for the real one. Everything started here is stopped
# when the command ends; its exit status is the command's.
#   bash scripts/with-gnome.sh [--copy PATH]... [--prefix PATH] -- <command> [args...]
# The command finds WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (Xwayland's),
# XDG_CURRENT_DESKTOP=GNOME and XDG_SESSION_TYPE=wayland set, as a GNOME
# session sets them; GNOME has left its Overview, and hot corners are off.
# See scripts/private-session.sh for the private folder and the user.
# Functions here are called through trap and wait_for.
# shellcheck disable=SC2317
set -euo pipefail

if [ "${1:-}" = --session ]; then
  shift
  # shellcheck source=scripts/private-session.sh
  source "$HOME/private-session.sh"
  stop_at_exit

  # gnome-shell asks logind for its session at start and dies without it.
  cat >"$HOME/system-bus.conf" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$HOME/system-bus.conf" --print-address=1 --print-pid=3 --fork \
    >"$HOME/system-bus.address" 3>"$HOME/system-bus.pid"
  pids+=("$(cat "$HOME/system-bus.pid")")
  DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$HOME/system-bus.address")
  export DBUS_SYSTEM_BUS_ADDRESS
  /usr/bin/python3 -m dbusmock --system --template logind >"$HOME/logind.log" 2>&1 &
  pids+=($!)
  wait_for 30 dbus-send --system --print-reply --dest=org.freedesktop.login1 \
    /org/freedesktop/login1 org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 ||
    { echo "with-gnome: the mocked logind did not start:" "$(cat "$HOME/logind.log")" >&2; exit 1; }

  # A new user's settings, less what gets in a test's way: the pointer
  # goes through the screen's corner to find its place.
  gsettings set org.gnome.desktop.interface enable-hot-corners false
  # Banners (such as "Screen Lock disabled", there being no display
  # manager) would lie over windows in screenshots.
  gsettings set org.gnome.desktop.notifications show-banners false

  export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome XDG_SESSION_TYPE=wayland
  gnome-shell --headless --wayland --virtual-monitor 1280x800 >"$HOME/gnome-shell.log" 2>&1 &
  pids+=($!)
  shell_ready() {
    [ -S "$XDG_RUNTIME_DIR/wayland-0" ] &&
      grep -q "Using public X11 display" "$HOME/gnome-shell.log" &&
      gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
        --object-path /org/gnome/Mutter/DisplayConfig \
        --method org.gnome.Mutter.DisplayConfig.GetCurrentState >/dev/null 2>&1
  }
  wait_for 60 shell_ready ||
    { echo "with-gnome: gnome-shell did not start:" "$(cat "$HOME/gnome-shell.log")" >&2; exit 1; }
  export WAYLAND_DISPLAY=wayland-0
  DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$HOME/gnome-shell.log" | head -n 1)
  export DISPLAY
  auth=("$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
  export XAUTHORITY=${auth[0]}
  # GNOME opens its Overview once its start is over; typed keys would land
  # in the Overview's search box. The user leaves it as Escape would.
  overview() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
      --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive |
      grep -q "$1"
  }
  wait_for 30 overview true ||
    { echo "with-gnome: the Overview did not open at start" >&2; exit 1; }
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' \
    >/dev/null
  wait_for 30 overview false ||
    { echo "with-gnome: the Overview stayed open" >&2; exit 1; }

  set +e
  "$@"
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    kill -0 "${pids[-1]}" 2>/dev/null || echo "with-gnome: gnome-shell ended during the run" >&2
    echo "with-gnome: the end of gnome-shell's output:" >&2
    tail -n 40 "$HOME/gnome-shell.log" >&2
    # GNOME Shell 43 now and then dies of an X error of its own (BadWindow
    # on a window that has just gone, as the program's closes) when the
    # machine is loaded: that says nothing of the program, and the run is
    # made again in a new session, once.
    if ! kill -0 "${pids[-1]}" 2>/dev/null &&
      grep -q "'gnome-shell' received an X Window System error" "$HOME/gnome-shell.log"; then
      exit 75
    fi
  fi
  exit "$status"
fi

# shellcheck source=scripts/private-session.sh
source "$(dirname "$0")/private-session.sh"
# Settings, and the accessibility bus through which the tests read widgets.
for attempt in 1 2; do
  set +e
  (private_session gnome "$(cd "$(dirname "$0")" && pwd)/$(basename "$0")" \
    "ca.desrt.dconf org.a11y.Bus" "$@")
  status=$?
  set -e
  if [ "$status" -eq 75 ] && [ "$attempt" -eq 1 ]; then
    echo "with-gnome: gnome-shell died of an X error of its own; once more, in a new session" >&2
    continue
  fi
  exit "$status"
done
