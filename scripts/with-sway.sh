#!/usr/bin/env bash
# Runs a command in a headless sway session (Wayland, no XWayland) with a
# private session bus. Everything started here is stopped when the command
# ends; its exit status is the command's.
#   bash scripts/with-sway.sh [--copy PATH]... -- <command> [args...]
# The command runs in a private folder (mode 0700) into which each --copy
# PATH, a file or a folder, has been copied under its own name, so it can
# name them relatively. sway refuses to run as root: as root, the session
# and the command run as the dedicated unprivileged user huebrook-session
# (made once, without a home or a login shell), which owns the private folder.
# The folder, with the session's runtime folder inside it, is removed at the end.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")

if [ "${1:-}" = --session ]; then
  # Inside the private session bus, as the user that runs the session.
  shift
  cat >"$HOME/sway.config" <<'EOF'
xwayland disable
output * resolution 1024x768 position 0 0
default_border normal
focus_follows_mouse no
EOF
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$HOME/sway.config" >"$HOME/sway.log" 2>&1 &
  sway=$!
  cleanup() {
    if [ -n "${keyboard:-}" ]; then kill "$keyboard" 2>/dev/null || true; fi
    swaymsg exit >/dev/null 2>&1 || kill "$sway" 2>/dev/null || true
    wait 2>/dev/null || true
  }
  trap cleanup EXIT
  # Ready once its IPC socket answers; on a loaded machine that takes seconds.
  ready() {
    local socket
    for socket in "$XDG_RUNTIME_DIR"/sway-ipc.*.sock; do
      [ -S "$socket" ] || continue
      SWAYSOCK=$socket swaymsg -t get_version >/dev/null 2>&1 || continue
      export SWAYSOCK=$socket
      return 0
    done
    return 1
  }
  for _ in $(seq 600); do
    ready && break
    kill -0 "$sway" 2>/dev/null || break
    sleep 0.05
  done
  ready || { echo "with-sway: sway did not start:" "$(cat "$HOME/sway.log")" >&2; exit 1; }
  display=""
  for socket in "$XDG_RUNTIME_DIR"/wayland-*; do
    [ -S "$socket" ] && display=$(basename "$socket") && break
  done
  [ -n "$display" ] || { echo "with-sway: sway made no Wayland socket" >&2; exit 1; }
  export WAYLAND_DISPLAY=$display
  unset DISPLAY
  # The headless seat has no keyboard, and a seat that loses its last one
  # takes the keyboard focus from every window (Qt then deactivates its
  # window). A desktop always has one: a virtual keyboard is held for the
  # whole session, and wtype's own come and go beside it.
  wtype -s 3600000 &  # an hour, in ms
  keyboard=$!
  for _ in $(seq 200); do
    swaymsg -t get_inputs | grep -q '"type": "keyboard"' && break
    sleep 0.05
  done
  swaymsg -t get_inputs | grep -q '"type": "keyboard"' ||
    { echo "with-sway: the session's keyboard did not appear" >&2; exit 1; }
  set +e
  "$@"
  status=$?
  set -e
  exit "$status"
fi

copies=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case "$1" in
    --copy) copies+=("$2"); shift 2 ;;
    *) echo "with-sway: unknown option $1" >&2; exit 2 ;;
  esac
done
[ "${1:-}" = -- ] && shift
[ $# -gt 0 ] || { echo "usage: with-sway.sh [--copy PATH]... -- command [args...]" >&2; exit 2; }

folder=$(mktemp -d /tmp/huebrook-sway.XXXXXXXX)
trap 'rm -rf "$folder"' EXIT
for path in "${copies[@]}"; do
  cp -a "$path" "$folder/"
done
cp "$here" "$folder/with-sway.sh"
mkdir -m 700 "$folder/runtime"

# shellcheck source=scripts/private-session.sh
source "$(dirname "$0")/private-session.sh"
hand_over "$folder"

cd "$folder"
set +e
"${run_as[@]}" env HOME="$folder" XDG_RUNTIME_DIR="$folder/runtime" \
  dbus-run-session -- bash "$folder/with-sway.sh" --session "$@"
status=$?
set -e
exit "$status"
