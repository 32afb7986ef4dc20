#!/usr/bin/env bash
# Sourced by the with-<desktop>.sh scripts: runs "$script --session ARGS..."
# inside a private session bus, in a private folder (mode 0700) that is the
# session's home and holds its runtime folder, and removes the folder at the
# end. Each --copy PATH, a file or a folder, is copied into the folder under
# its own name first, so the command can name it relatively; --prefix PATH
# is copied too, as an installed prefix whose programs are put on PATH and
# whose share folder on XDG_DATA_DIRS, before the desktop starts, as a
# package's would be. As root, the
# session and the command run as the dedicated unprivileged user
# huebrook-session (made once, without a home or a login shell), which owns
# the folder: desktops refuse to run as root, and a test has no business
# running as root anyway. The session bus starts on demand only the
# services named in SERVICES (a list such as "ca.desrt.dconf org.a11y.Bus"): the desktop's own helpers are started by the desktop
# script itself, and nothing else (the portals, mail and online accounts
# daemons) starts behind a test's back or outlives it.
#   private_session NAME SCRIPT SERVICES [--copy PATH]... [--prefix PATH] -- command [args...]
# Exits with the command's status.

# shellcheck source-path=SCRIPTDIR source=session-bus.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-bus.sh"

private_session() {
  local name=$1 script=$2 services=()
  read -ra services <<<"$3"
  shift 3
  local copies=() prefix=""
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    case "$1" in
      --copy) copies+=("$2"); shift 2 ;;
      --prefix) copies+=("$2"); prefix=$(basename "$2"); shift 2 ;;
      *) echo "with-$name: unknown option $1" >&2; exit 2 ;;
    esac
  done
  [ "${1:-}" = -- ] && shift
  [ $# -gt 0 ] ||
    { echo "usage: with-$name.sh [--copy PATH]... [--prefix PATH] -- command [args...]" >&2; exit 2; }

  folder=$(mktemp -d "/tmp/huebrook-$name.XXXXXXXX")
  trap 'rm -rf "$folder"' EXIT
  local path
  for path in "${copies[@]}"; do
    cp -a "$path" "$folder/"
  done
  cp "$script" "$folder/with-$name.sh"
  cp "$(dirname "$script")/private-session.sh" "$(dirname "$script")/session-bus.sh" "$folder/"
  mkdir -m 700 "$folder/runtime"
  session_bus "$folder" "${services[@]}"

  local run_as
  hand_over "$folder"

  local paths=(PATH="$PATH" XDG_DATA_DIRS="${XDG_DATA_DIRS:-/usr/local/share:/usr/share}")
  [ -z "$prefix" ] ||
    paths=(PATH="$folder/$prefix/bin:$PATH"
           XDG_DATA_DIRS="$folder/$prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}")

  cd "$folder"
  set +e
  "${run_as[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY -u DBUS_SESSION_BUS_ADDRESS \
    -u DBUS_SYSTEM_BUS_ADDRESS -u XDG_SESSION_TYPE -u XDG_CURRENT_DESKTOP \
    "${paths[@]}" HOME="$folder" XDG_RUNTIME_DIR="$folder/runtime" XDG_CONFIG_HOME="$folder/.config" \
    XDG_DATA_HOME="$folder/.local/share" XDG_CACHE_HOME="$folder/.cache" \
    dbus-run-session --config-file="$folder/session-bus.conf" -- bash "$folder/with-$name.sh" --session "$@"
  local status=$?
  set -e
  exit "$status"
}

# Gives the folder $1 (mode 0700) to the user the session runs as, and sets
# run_as to the words that run a command as that user: as root, the
# dedicated user huebrook-session, made once, which then owns the folder;
# otherwise this user, and run_as is empty.
hand_over() {
  local session_user=huebrook-session
  run_as=()
  if [ "$(id -u)" -eq 0 ]; then
    # Another session may be making it at the same moment.
    id -u "$session_user" >/dev/null 2>&1 ||
      useradd --system --user-group --no-create-home --home-dir /nonexistent \
        --shell /usr/sbin/nologin "$session_user" ||
      id -u "$session_user" >/dev/null
    chown -R "$session_user:$session_user" "$1"
    run_as=(runuser -u "$session_user" --)
  fi
  chmod 700 "$1"
}

# Inside the session: the processes whose ids the session script adds to
# pids are stopped when it ends, the last started first.
stop_at_exit() {
  pids=()
  trap stop_pids EXIT
}
stop_pids() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    stop_process "${pids[i]}"
  done
  wait 2>/dev/null || true
}

# Waits up to $1 seconds (polling every 0.05 s) for the command after it to
# succeed.
wait_for() {
  local seconds=$1
  shift
  local _
  for _ in $(seq $((seconds * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  "$@"
}

# Stops a process started by this session by its id, and waits for it.
stop_process() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  local _
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null || true
}
