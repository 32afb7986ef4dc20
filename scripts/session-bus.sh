#!/usr/bin/env bash
# The configuration of a private session bus that starts on demand only the
# services named, and nothing else: on a machine with a whole desktop
# installed, a program on a named desktop would otherwise start the real
# desktop portal and the services behind it, which outlive the test.
#   session_bus FOLDER [SERVICE...]
# writes FOLDER/session-bus.conf, for dbus-run-session --config-file or
# dbus-daemon --config-file, and copies each SERVICE's file (a name such as
# ca.desrt.dconf) from /usr/share/dbus-1/services into FOLDER/dbus-services,
# the one folder the bus takes services from. Sourced by the scripts that
# start a session bus; run as a script, it does the same:
#   bash scripts/session-bus.sh FOLDER [SERVICE...]

session_bus() {
  local folder=$1 service
  shift
  mkdir "$folder/dbus-services"
  for service in "$@"; do
    cp "/usr/share/dbus-1/services/$service.service" "$folder/dbus-services/"
  done
  cat >"$folder/session-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$folder/dbus-services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  [ $# -gt 0 ] || { echo "usage: session-bus.sh FOLDER [SERVICE...]" >&2; exit 2; }
  session_bus "$@"
fi
